/*
 * Reads an amount, adds ten percent and prints it with no decimals: 123 gives 135.3, shown as 135.
 */
#include <stdio.h>
#include "_support_io_.h"

#define ZEIRITU 0.1

int main(void)
{
    double gaku = 0.0;

    printf("金額>");
    scanf("%lf", &gaku);
    gaku = gaku + gaku * ZEIRITU;
    printf("支払い額=%5.0f", gaku);
    return 0;
}
