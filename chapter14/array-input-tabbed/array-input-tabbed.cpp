#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    // A value that cannot be read stays 0.
    int number[5] = {0};
    int size = countof(number);

    for (int i = 0; i < size; i++) {
        scanf("%d", &number[i]);
    }
    for (int i = 0; i < size; i++) {
        printf("%d\t", number[i]);
    }
    return 0;
}
