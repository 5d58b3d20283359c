/*
 * Prints ten values from number() and calls init before the eighth, giving 1 2 3 4 5 1 2 1 2 3.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "myapp.h"

int main(void)
{
    for (int i = 0; i < 10; i++) {
        if (i == 7) {
            init();
        }
        printf("%d ", number());
    }
    return 0;
}
