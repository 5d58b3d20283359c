/*
 * Builds two product records with brace initialisers and prints the number, the name and the stock
 * flag, with a tab before the flag.
 */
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

    // A bool prints as the number 1 or 0.
    printf("%d  %s\t%d\n", p1.number, p1.name, p1.stock);
    printf("%d  %s\t%d\n", p2.number, p2.name, p2.stock);
    return 0;
}
