#include <stdio.h>
#include "_support_io_.h"

struct person {
    char name[100];
    int age;
    double height;
    double weight;
};

int main(void)
{
    struct person vorn = {"vorn", 21, 175.5, 60.2};
    // The members left out, height and weight, start at 0.0.
    struct person drel = {.name = "drel", .age = 21};

    // Only declared: (void) says they are left unused on purpose.
    (void)vorn;
    (void)drel;

    return 0;
}
