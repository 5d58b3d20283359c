/*
 * sub1 prints its line and then calls sub2, which is declared above it.
 */
#include <stdio.h>
#include "_support_io_.h"

void sub2(void);

void sub1(void)
{
    printf("-- sub1\n");
    sub2();
}

void sub2(void)
{
    printf("-- sub2\n");
}
