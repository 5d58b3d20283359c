/*
 * Prints a local int's address and its value read back through a pointer.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int data = 123;
    int* iptr = &data;

    printf("アドレス=%p\n", (void*)iptr);
    printf("値　　　=%d\n", *iptr);
    return 0;
}
