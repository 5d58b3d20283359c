#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    // A value that cannot be read stays 0.0.
    double data[6] = {0.0};
    int size = countof(data);

    for (int i = 0; i < size; i++) {
        scanf("%lf", &data[i]);
    }
    for (int i = 0; i < size; i++) {
        printf("%7.3f\t", data[i]);
    }
    return 0;
}
