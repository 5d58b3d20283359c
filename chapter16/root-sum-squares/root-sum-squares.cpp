#include <stdio.h>
#include <math.h>
#include "_support_io_.h"

int main(void)
{
    double x = 0.0, y = 0.0;
    double ans;

    printf("x>");
    scanf("%lf", &x);
    printf("y>");
    scanf("%lf", &y);
    // hypot does not square x and y itself, so large values do not overflow.
    ans = hypot(x, y);
    printf("xの2乗とyの2乗の和の平方根＝%f\n", ans);
    return 0;
}
