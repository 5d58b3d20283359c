/*
 * Copies a fixed five-int array into a malloc'd block one element at a time, then prints the copy
 * with a space after each value.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    int a[5] = {10, 20, 30, 40, 50};
    int size = countof(a);
    // b gets the length that size holds now.
    int *b = (int *)malloc(size * sizeof(int));
    // If the allocation fails, the program exits with status 1 and prints nothing.
    if (b == NULL) {
        return 1;
    }

    for (int i = 0; i < size; i++) {
        b[i] = a[i];
    }
    for (int i = 0; i < size; i++) {
        printf("%d ", b[i]);
    }
    free(b);
    return 0;
}
