/*
 * Prints one int read by a helper, which returns 0 when nothing is read.
 */
#include <stdio.h>
#include "_support_io_.h"

int input(void);

int main(void)
{
    printf("%d\n", input());
    return 0;
}

int input(void)
{
    int n = 0;

    scanf("%d", &n);
    return n;
}
