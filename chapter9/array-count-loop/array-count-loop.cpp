/*
 * Prints each element of n on its own line; the bound comes from countof(n), not from a written
 * number.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    int n[] = {10, 20, 30, 40, 50};
    int size = countof(n);

    for (int i = 0; i < size; i++) {
        printf("%d\n", n[i]);
    }
    return 0;
}
