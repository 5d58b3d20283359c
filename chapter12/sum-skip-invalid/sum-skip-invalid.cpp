#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;
    int total = 0;

    // Ends at the end of input, or at a word that is not a number.
    while (scanf("%d", &n) == 1) {
        if (n > 10000) {
            printf("異常値が入力されました %d\n", n);
            continue;
        }
        // A total past the range of int wraps around.
        total = (int)((long long)total + n);
    }
    printf("合計=%d\n", total);
    return 0;
}
