/*
 * Reads an int, 0 if it cannot be read, and prints even when n % 2 is zero and odd otherwise.
 */
#include <stdio.h>
#include "_support_io_.h"

void myprint(int n);

int main(void)
{
    int n = 0;

    scanf("%d", &n);
    myprint(n);
    return 0;
}

void myprint(int n)
{
    if (n % 2 == 0) {
        printf("%s", "偶数です");
    } else {
        printf("%s", "奇数です");
    }
}
