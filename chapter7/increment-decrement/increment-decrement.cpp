/*
 * Steps a up and b down twice, postfix then prefix, with the same effect.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 0;
    int b = 10;

    a++;
    b--;
    printf("a=%d b=%d\n", a, b);
    ++a;
    --b;
    printf("a=%d b=%d\n", a, b);
    return 0;
}
