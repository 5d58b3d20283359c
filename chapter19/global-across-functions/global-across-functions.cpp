/*
 * main and sub each overwrite the global gn, then print it.
 */
#include <stdio.h>
#include "_support_io_.h"

int gn = 100;

void sub(void);

int main(void)
{
    gn = 10;
    printf("main -- n=%d\n", gn);
    sub();
    return 0;
}

void sub(void)
{
    gn = 20;
    printf("sub  -- n=%d\n", gn);
}
