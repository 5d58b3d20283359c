/*
 * Prompts for an int and reports whether it is above 0; 0 counts as not positive.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("int>");
    scanf("%d", &n);
    if (n > 0) {
        printf("正の数です");
    } else {
        printf("正の数ではない");
    }
    return 0;
}
