/*
 * Prints the natural log of one read double; unreadable input leaves x at 0 and prints -inf.
 */
#include <stdio.h>
#include <math.h>
#include "_support_io_.h"

int main(void)
{
    double x = 0.0;

    scanf("%lf", &x);
    printf("自然対数＝%f", log(x));
    return 0;
}
