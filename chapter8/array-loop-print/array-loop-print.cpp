/*
 * Prints the five scores one to a line, in array order.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int dt[] = {75, 80, 65, 91, 70};

    for (int i = 0; i < 5; i++) {
        printf("%d\n", dt[i]);
    }
    return 0;
}
