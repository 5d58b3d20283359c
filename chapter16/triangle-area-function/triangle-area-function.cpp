/*
 * Prints the area of a triangle with base 5.1 and height 3.4: 5.1 × 3.4 / 2 = 8.67.
 */
#include <stdio.h>
#include "_support_io_.h"

double triangle(double a, double h);

int main(void)
{
    double s;

    s = triangle(5.1, 3.4);
    printf("面積=%5.2f\n", s);
    return 0;
}

double triangle(double a, double h)
{
    double s;

    s = a * h / 2.0;
    return s;
}
