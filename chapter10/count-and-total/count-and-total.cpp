#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;
    int total = 0;
    int count = 0;

    // A token that is not a number ends the loop like the end of input.
    while (scanf("%d", &n) == 1) {
        // Past the range of int the total wraps around instead of being
        // undefined.
        total = (int)((unsigned int)total + (unsigned int)n);
        count++;
    }
    printf("件数=%d\n", count);
    printf("合計=%d\n", total);
    return 0;
}
