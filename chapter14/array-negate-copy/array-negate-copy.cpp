/*
 * Copies a fixed ten-element array into a heap buffer with every sign reversed, prints it with
 * trailing spaces, and frees the buffer.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    int n[10] = {1, -2, 3, -4, -5, 6, 7, 8, 9, -10};
    int size = countof(n);
    // t gets the length that size holds now.
    int *t = (int *)malloc(size * sizeof(int));
    if (t == NULL) {
        return 1;
    }

    for (int i = 0; i < size; i++) {
        t[i] = -n[i];
    }
    for (int i = 0; i < size; i++) {
        printf("%d ", t[i]);
    }
    free(t);
    return 0;
}
