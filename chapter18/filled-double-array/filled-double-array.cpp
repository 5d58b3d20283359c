/*
 * Allocates 1000 doubles, exiting with status 1 if malloc fails, sets all of them to 1.0 through
 * init and prints the first ten, each as "  1.0".
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

double* init(double* data, int size, double val);

int main(void)
{
    double* data = (double*)malloc(1000 * sizeof(double));

    if (data == NULL) {
        exit(1);
    }
    init(data, 1000, 1.0);
    for (int i = 0; i < 10; i++) {
        printf("%5.1f", data[i]);
    }
    free(data);
    return 0;
}

double* init(double* data, int size, double val)
{
    for (int i = 0; i < size; i++) {
        data[i] = val;
    }
    return data;
}
