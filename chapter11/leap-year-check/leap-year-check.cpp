/*
 * Prompts for a year and applies the leap-year rule: divisible by 4 but not 100, or divisible by
 * 400.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int year = 0;

    printf("西暦>");
    scanf("%d", &year);
    if ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) {
        printf("うるう年です\n");
    } else {
        printf("うるう年ではありません\n");
    }
    return 0;
}
