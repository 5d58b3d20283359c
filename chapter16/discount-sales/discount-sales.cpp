#include <stdio.h>
#include "_support_io_.h"

double ritu(int n);

int main(void)
{
    int n = 0;
    double r;
    double gaku;

    printf("数量>");
    scanf("%d", &n);
    r = ritu(n);
    // The price of n items at 1500 each is an int product; past the range
    // of int it wraps around (taken in 64 bits, then brought back to int).
    gaku = (1.0 - r) * (int)((long long)n * 1500);
    printf("値引き率=%4.2f\n", r);
    printf("売上金額=%d\n", (int)gaku);
    return 0;
}

double ritu(int n)
{
    double r;

    if (n <= 99) {
        r = 0.0;
    } else if (n <= 499) {
        r = 0.05;
    } else {
        r = 0.1;
    }
    return r;
}
