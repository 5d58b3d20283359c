#include <stdio.h>
#include "_support_io_.h"

struct product {
    int number;
    char name[100];
    bool stock;
};

int main(void)
{
    [[maybe_unused]] struct product p1 = {100, "加湿器", true};
    [[maybe_unused]] struct product p2 = {200, "空気清浄機", false};

    return 0;
}
