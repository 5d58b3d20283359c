#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int data = 0;

    // A token that is not a number ends the loop like the end of input.
    while (scanf("%d", &data) == 1) {
        printf("%dを入力しました\n", data);
    }
    return 0;
}
