#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 0;

    printf("int>");
    // %i reads 010 as octal and 0x1A as hexadecimal.
    scanf("%i", &a);
    printf("値=%d\n", a);
    return 0;
}
