/*
 * Prompts for a score and prints the rank of the first threshold it reaches, testing from 90 down
 * to 60. Anything below 60, negatives included, falls to the last rank.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("点数>");
    scanf("%d", &n);
    if (n >= 90) {
        printf("特優\n");
    } else if (n >= 80) {
        printf("優\n");
    } else if (n >= 70) {
        printf("良\n");
    } else if (n >= 60) {
        printf("可\n");
    } else {
        printf("不可\n");
    }
    return 0;
}
