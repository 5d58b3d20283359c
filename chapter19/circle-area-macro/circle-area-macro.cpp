#include <stdio.h>
#include "_support_io_.h"

#define PI 3.14;

int main(void)
{
    double r = 0.0;

    printf("半径>");
    scanf("%lf", &r);
    // PI brings its own semicolon, which ends this declaration: it can only
    // stand last, and the semicolon written after it is an empty statement.
    double s = r * r * PI;
    printf("円の面積 = %7.3f", s);
    return 0;
}
