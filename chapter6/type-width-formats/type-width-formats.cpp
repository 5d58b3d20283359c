/*
 * Prints the largest short, unsigned int and long long, and a long double, each with the length
 * modifier its type needs.
 */
#include <stdio.h>
#include <limits.h>
#include "_support_io_.h"

int main(void)
{
    short s = SHRT_MAX;
    unsigned int u = UINT_MAX;
    long long ll = LLONG_MAX;
    long double ld = 123.45678;

    printf("s  = %hd\n", s);
    printf("u  = %u\n", u);
    printf("ll = %lld\n", ll);
    printf("ld = %Lf\n", ld);
    return 0;
}
