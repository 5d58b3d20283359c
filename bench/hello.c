/* The yardstick: the least a C program does that prints. */
#include <stdio.h>

int main(void)
{
    puts("hello");
    return 0;
}
