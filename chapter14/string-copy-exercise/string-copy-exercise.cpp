#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    char a[20] = "ゆかいなほんQ";
    int size = countof(a);
    // b gets the length that size holds now, 20 bytes: a fits exactly.
    char *b = (char *)malloc(size);
    if (b == NULL) {
        return 1;
    }

    strcpy(b, a);
    printf("b=%s\n", b);
    free(b);
    return 0;
}
