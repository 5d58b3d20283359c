#include <stdio.h>
#include "_support_io_.h"

void count(void);

int main(void)
{
    count();
    count();
    count();
    return 0;
}

void count(void)
{
    static int n = 0;  // set once, before the first call; keeps its value

    n++;
    printf("%d  ", n);
}
