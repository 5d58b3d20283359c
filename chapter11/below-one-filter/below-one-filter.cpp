/*
 * Reads one double after a prompt and prints it only when it is below 1.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    double x = 0.0;

    printf("double>");
    scanf("%lf", &x);
    if (x < 1.0) {
        printf("%f\n", x);
    }
    return 0;
}
