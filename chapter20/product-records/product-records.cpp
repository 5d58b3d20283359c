#include <stdbool.h>
#include <stdio.h>
#include "_support_io_.h"

struct product {
    int number;
    char name[100];
    bool stock;
};

int main(void)
{
    struct product p1 = {100, "加湿器", true};
    struct product p2 = {200, "空気清浄機", false};

    // Only declared: (void) says they are left unused on purpose.
    (void)p1;
    (void)p2;

    return 0;
}
