/*
 * Prints six zero doubles, each four characters wide, with no closing newline.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    double data[6] = {0.0};
    int size = countof(data);

    for (int i = 0; i < size; i++) {
        printf("%4.1f", data[i]);
    }
    return 0;
}
