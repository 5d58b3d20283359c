/*
 * Prints a true and a false bool, which %d shows as 1 and 0.
 */
#include <stdio.h>
#include <stdbool.h>
#include "_support_io_.h"

int main(void)
{
    bool b1 = true;
    bool b2 = false;

    printf("b1=%d\n", b1);
    printf("b2=%d\n", b2);
    return 0;
}
