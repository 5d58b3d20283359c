#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    // Every row starts empty: an empty line, or no line at all, prints as
    // an empty line.
    char str[3][21] = {""};
    int size = countof(str);

    for (int i = 0; i < size; i++) {
        // Up to 20 bytes of the line, spaces included; the rest of the line
        // is dropped.
        scanf("%20[^\n]", str[i]);
        flush_stdin();
    }
    for (int i = 0; i < size; i++) {
        printf("%s\n", str[i]);
    }
    return 0;
}
