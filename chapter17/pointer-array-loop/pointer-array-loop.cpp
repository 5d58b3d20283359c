/*
 * Prints five array elements by adding the loop counter to a pointer to the first element.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int array[5] = {10, 20, 30, 40, 50};
    int* iptr = array;

    for (int i = 0; i < 5; i++) {
        printf("%d  ", *(iptr + i));
    }
    return 0;
}
