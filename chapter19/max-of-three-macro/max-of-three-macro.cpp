/*
 * The macro picks the largest of its three arguments: 10, 13 and 7 give 13.
 */
#include <stdio.h>
#include "_support_io_.h"

#define max(a,b,c) ((a)>(b)?((a)>(c)?(a):(c)):((b)>(c)?(b):(c)))

int main(void)
{
    printf("答え=%d", max(10, 13, 7));
    return 0;
}
