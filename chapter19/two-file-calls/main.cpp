/*
 * Prints a line, then calls sub1 from sub.cpp, which calls sub2.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "sub.h"

int main(void)
{
    printf("-- main\n");
    sub1();
    return 0;
}
