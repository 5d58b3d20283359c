/*
 * Passes an array to change, which writes -999 into element 2 through the pointer, so the caller's
 * array is altered.
 */
#include <stdio.h>
#include "_support_io_.h"

void change(int* a);

int main(void)
{
    int array[5] = {10, 20, 30, 40, 50};

    change(array);
    for (int i = 0; i < 5; i++) {
        printf("%5d", array[i]);
    }
    return 0;
}

void change(int* a)
{
    a[2] = -999;
}
