/*
 * Prints the absolute value of -10, obtained from the standard abs.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    int ans = abs(-10);

    printf("%d\n", ans);
    return 0;
}
