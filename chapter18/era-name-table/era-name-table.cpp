/*
 * Prints each name of the table on one line, two spaces after each.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    const char* nengo[] = {"明治", "大正", "昭和", "平成", "令和"};
    int size = countof(nengo);
    int i;

    for (i = 0; i < size; i++) {
        printf("%s  ", nengo[i]);
    }
    return 0;
}
