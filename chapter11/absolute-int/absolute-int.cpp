#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int m = 0;

    printf("正の数>");
    scanf("%d", &m);
    if (m < 0) {
        // -2147483648 has no positive int: its negation wraps around to itself.
        m = (int)(-(long long)m);
    }
    printf("%d\n", m);
    return 0;
}
