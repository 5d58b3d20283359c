/*
 * Exchanges two ints of main through their addresses and prints them before and after the swap.
 */
#include <stdio.h>

void swap(int* a, int* b);

int main(void)
{
    int m = 5, n = 10;

    printf("実行前 m=%d n=%d\n", m, n);
    swap(&m, &n);
    printf("実行後 m=%d n=%d\n", m, n);
    return 0;
}

void swap(int* a, int* b)
{
    int temp = *a;
    *a = *b;
    *b = temp;
}
