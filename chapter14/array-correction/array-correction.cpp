#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    int a[8] = {72, 37, 50, 12, 98, 35, 49, 50};
    int b[8] = {98, 76, 49, 56, 78, 12, 30, 46};
    int size = countof(a);
    // aa gets the length that size holds now.
    int *aa = (int *)malloc(size * sizeof(int));
    if (aa == NULL) {
        return 1;
    }

    memcpy(aa, a, sizeof(a));
    // Where a is below b, the copy is set to 0; a itself stays as it is.
    for (int i = 0; i < size; i++) {
        if (a[i] < b[i]) {
            aa[i] = 0;
        }
    }
    printf("修正後\n");
    for (int i = 0; i < size; i++) {
        printf("%4d", aa[i]);
    }
    printf("\n修正前\n");
    for (int i = 0; i < size; i++) {
        printf("%4d", a[i]);
    }
    free(aa);
    return 0;
}
