/*
 * Prints the same greeting line five times, while i runs from 0 to 4.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    for (int i = 0; i < 5; i++) {
        printf("ヤッホー！\n");
    }
    return 0;
}
