/*
 * average divides the total that sum adds up by the element count; a size of 0 gives 0.0 / 0.0.
 */
#include <stdio.h>

double sum(double *x, int size);

double average(double *x, int size)
{
    double total = sum(x, size);
    return total / (double)size;
}

double sum(double *x, int size)
{
    double total = 0.0;

    for (int i = 0; i < size; i++) {
        total = x[i] + total;
    }
    return total;
}
