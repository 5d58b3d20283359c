/*
 * Prints the area of a circle of radius 2.8, using 3.14 for pi.
 */
#include <stdio.h>
#include "_support_io_.h"

double circle(double r);

int main(void)
{
    double s;

    s = circle(2.8);
    printf("円の面積=%f\n", s);
    return 0;
}

double circle(double r)
{
    return r * r * 3.14;
}
