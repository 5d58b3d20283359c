/*
 * Prints a two-line message with two printf calls and reads no input.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    printf("C言語は\n");
    printf("楽しい！\n");
    return 0;
}
