#include <stdio.h>

int n = 10;

int main(void)
{
    int n = 20;  // hides the global n inside main

    printf("n=%d\n", n);
    return 0;
}
