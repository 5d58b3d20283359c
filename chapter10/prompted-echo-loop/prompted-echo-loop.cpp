#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int data = 0;

    while (1) {
        printf("int>");
        // A token that is not a number ends the loop like the end of input.
        if (scanf("%d", &data) != 1) {
            break;
        }
        printf("%dを入力しました\n", data);
    }
    return 0;
}
