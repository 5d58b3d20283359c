/*
 * Adds the elements at equal indexes of two arrays and prints each sum, such as 12+26=38.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n1[] = {12, 17, 30, 52};
    int n2[] = {26, 33, 41, 12};

    for (int i = 0; i < 4; i++) {
        int s = n1[i] + n2[i];
        printf("%d+%d=%d\n", n1[i], n2[i], s);
    }
    return 0;
}
