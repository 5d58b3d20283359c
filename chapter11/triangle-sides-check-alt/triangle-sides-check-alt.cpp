#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    // The sides come longest first, so a and c are the only ones to test.
    scanf("%lf %lf %lf", &a, &b, &c);
    printf("%s\n", a < b + c && c > 0 ? "三角形です" : "三角形にはなりません");
    return 0;
}
