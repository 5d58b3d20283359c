#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    double x[5] = {1.1, 0.5, 2.1, 0.88, 2.3};
    int size = countof(x);
    // y gets the length that size holds now.
    double *y = (double *)malloc(size * sizeof(double));
    if (y == NULL) {
        return 1;
    }

    // All of x in one go: 5 elements of 8 bytes.
    memcpy(y, x, sizeof(x));
    for (int i = 0; i < size; i++) {
        printf("%7.2f", y[i]);
    }
    free(y);
    return 0;
}
