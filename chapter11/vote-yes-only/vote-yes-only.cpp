/*
 * Prompts for an int and prints yes only for 1; any other value prints nothing.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int n = 0;

    printf("int>");
    scanf("%d", &n);
    if (n == 1) {
        printf("賛成\n");
    }
    return 0;
}
