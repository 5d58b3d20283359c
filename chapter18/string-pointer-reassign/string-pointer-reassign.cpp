/*
 * Prints the address and text held by ptr, before and after repointing it.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    const char* ptr = "Hello";

    printf("%p --- %s\n", (const void*)ptr, ptr);
    ptr = "Goodbye";
    printf("%p --- %s\n", (const void*)ptr, ptr);
    return 0;
}
