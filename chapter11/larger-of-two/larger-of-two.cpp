/*
 * Reads two ints and prints the larger one, which is b when the two are equal.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 0;
    int b = 0;

    scanf("%d%d", &a, &b);
    if (a > b) {
        printf("大きい数は%dです\n", a);
    } else {
        printf("大きい数は%dです\n", b);
    }
    return 0;
}
