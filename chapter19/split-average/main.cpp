/*
 * Prints the average that average in sub.cpp returns for five doubles: 9.2 / 5 = 1.840.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"
#include "sub.h"

int main(void)
{
    double x[] = {1.5, 2.1, 1.7, 0.8, 3.1};
    double ave;

    ave = average(x, countof(x));
    printf("平均値=%6.3f", ave);
    return 0;
}
