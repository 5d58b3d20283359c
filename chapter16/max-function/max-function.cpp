/*
 * Prints the larger of 12 and 8; when the two are equal, max returns b.
 */
#include <stdio.h>
#include "_support_io_.h"

int max(int a, int b);

int main(void)
{
    int n;

    n = max(12, 8);
    printf("より大きな値=%d\n", n);
    return 0;
}

int max(int a, int b)
{
    if (a > b) {
        return a;
    } else {
        return b;
    }
}
