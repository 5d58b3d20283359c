/*
 * Prints each greeting of the pointer table on a line of its own.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    const char* p[] = {"おはよう", "こんにちは", "こんばんは"};
    int size = countof(p);

    for (int i = 0; i < size; i++) {
        printf("%s\n", p[i]);
    }
    return 0;
}
