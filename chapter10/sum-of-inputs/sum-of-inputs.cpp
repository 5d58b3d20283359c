#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    double total = 0.0;
    double x = 0.0;

    // A token that is not a number ends the loop like the end of input.
    while (scanf("%lf", &x) == 1) {
        total = x + total;
    }
    printf("合計=%7.3f\n", total);
    return 0;
}
