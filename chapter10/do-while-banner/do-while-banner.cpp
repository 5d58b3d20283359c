#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int a = 0;

    // The condition is tested after the body, so the body runs once.
    do {
        printf("**do-while**\n");
    } while (a != 0);
    return 0;
}
