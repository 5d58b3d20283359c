#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    char a[22] = "こんにちは Hello";
    int size = countof(a);
    // b gets the length that size holds now, 22 bytes: a fits exactly.
    char *b = (char *)malloc(size);
    if (b == NULL) {
        return 1;
    }

    strcpy(b, a);
    printf("a=%s\n", a);
    printf("b=%s\n", b);
    free(b);
    return 0;
}
