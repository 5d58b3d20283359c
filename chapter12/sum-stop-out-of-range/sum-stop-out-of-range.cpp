#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    double x = 0.0;
    double total = 0.0;

    // Ends at the end of input, or at a word that is not a number.
    while (scanf("%lf", &x) == 1) {
        if (x > 100.0 || x < -100.0) {
            printf("範囲外の値です %f\n", x);
            break;
        }
        total = total + x;
    }
    printf("合計=%f\n", total);
    return 0;
}
