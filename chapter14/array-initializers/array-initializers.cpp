/*
 * Prints five rows showing that arrays initialized with a single zero hold zero in every element.
 */
#include <stdbool.h>
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    int number[5] = {0};
    char ch[5] = {0};
    bool bools[5] = {false};
    int size = countof(number);

    for (int i = 0; i < size; i++) {
        printf("%d  %d  %d\n", number[i], ch[i], bools[i]);
    }
    return 0;
}
