#include <stdio.h>
#include <math.h>
#include "_support_io_.h"

double fx(double x);

int main(void)
{
    double x = 0.0, y;

    scanf("%lf", &x);
    y = fx(x);
    printf("答え=%f\n", y);
    return 0;
}

double fx(double x)
{
    double temp;

    // 3x^2 - 5x + 11 is above 0 for every x, so the root always exists.
    temp = 3.0 * x * x - 5.0 * x + 11.0;
    return sqrt(temp);
}
