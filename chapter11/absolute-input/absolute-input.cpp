#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("整数>");
    scanf("%d", &n);
    // -2147483648 has no positive int: its negation wraps around to itself.
    int a = n >= 0 ? n : (int)(-(long long)n);
    printf("入力された値は%dです\n", a);
    return 0;
}
