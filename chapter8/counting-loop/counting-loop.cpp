/*
 * Prints 0 to 4; the loop stops before i reaches 5.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    for (int i = 0; i < 5; i++) {
        printf("%d\n", i);
    }
    return 0;
}
