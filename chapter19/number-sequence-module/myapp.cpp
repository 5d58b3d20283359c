#include <stdio.h>

static int n = 0;  // private to this file: only number and init reach it

int number(void)
{
    if (n == 5) {
        n = 0;
    }
    n++;
    return n;
}

void init(void)
{
    n = 0;
}
