/*
 * Stores 999 into a local int through a pointer, then prints the address and the new value.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int* iptr;
    int data = 123;

    iptr = &data;
    *iptr = 999;
    printf("アドレス=%p\n", (void*)iptr);
    printf("値　　　=%d\n", data);
    return 0;
}
