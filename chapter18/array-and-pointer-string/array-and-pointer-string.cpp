/*
 * Prints Hello twice: once from a six-byte char array and once from a pointer to a literal.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    char str[6] = "Hello";
    const char* ptr = "Hello";

    printf("%s\n", str);
    printf("%s\n", ptr);
    return 0;
}
