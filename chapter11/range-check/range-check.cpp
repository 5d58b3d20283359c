/*
 * Prompts for an int and reports whether it lies from 3 to 7 inclusive.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("int>");
    scanf("%d", &n);
    if (n > 2 && n <= 7) {
        printf("範囲内です");
    } else {
        printf("範囲外です");
    }
    return 0;
}
