/*
 * Prints 2 to the 10th power computed by pow, with no newline.
 */
#include <stdio.h>
#include <math.h>
#include "_support_io_.h"

int main(void)
{
    printf("2の10乗＝%f", pow(2.0, 10.0));
    return 0;
}
