/*
 * Prints an int and a double, first plainly, then padded to a width of seven.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 12345;
    double x = 12.345;

    printf("%d\n", n);
    printf("%7d\n", n);
    printf("%f\n", x);
    printf("%7.3f\n", x);
    return 0;
}
