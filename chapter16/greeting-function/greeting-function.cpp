/*
 * Prints a fixed greeting line from a helper function that takes no arguments.
 */
#include <stdio.h>
#include "_support_io_.h"

void hello(void);

int main(void)
{
    hello();
    return 0;
}

void hello(void)
{
    printf("こんにちは！\n");
}
