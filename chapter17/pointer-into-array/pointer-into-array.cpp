/*
 * Prints the five elements by dereferencing a pointer to the first element at offsets 0 to 4, each
 * followed by two spaces.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int array[5] = {10, 20, 30, 40, 50};
    int* iptr = array;

    printf("%d  ", *(iptr + 0));
    printf("%d  ", *(iptr + 1));
    printf("%d  ", *(iptr + 2));
    printf("%d  ", *(iptr + 3));
    printf("%d  ", *(iptr + 4));
    return 0;
}
