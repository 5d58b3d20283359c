#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 10;

    // A comparison is an int: 1 when it holds, 0 when it does not.
    printf("%d\n", a < 20);
    printf("%d\n", a != 10);
    return 0;
}
