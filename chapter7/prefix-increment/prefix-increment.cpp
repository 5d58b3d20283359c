#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 0;
    int n;

    // Prefix ++ raises a first, so n receives the new value 1.
    n = ++a;
    printf("n=%d / a=%d\n", n, a);
    return 0;
}
