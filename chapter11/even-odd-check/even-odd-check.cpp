/*
 * Prompts for an int and answers even when n % 2 is 0, odd otherwise.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("int>");
    scanf("%d", &n);
    if (n % 2 == 0) {
        printf("偶数です");
    } else {
        printf("奇数です");
    }
    return 0;
}
