/*
 * Sums the multiples of 7 below 100, counting 0 and skipping the others with continue: 7 × (0 + …
 * + 14) = 735.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int total = 0;

    for (int i = 0; i < 100; i++) {
        if (i % 7 != 0) {
            continue;
        }
        total += i;
    }
    printf("100までの7の倍数の合計=%d\n", total);
    return 0;
}
