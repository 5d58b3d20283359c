#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int s = 0;

    // %d reads decimal only: 010 is ten, not eight.
    scanf("%d", &s);
    switch (s) {
    case 1:
        printf("C言語\n");
        break;
    case 2:
        printf("Java言語\n");
        break;
    default:
        printf("その他の言語\n");
        break;
    }
    return 0;
}
