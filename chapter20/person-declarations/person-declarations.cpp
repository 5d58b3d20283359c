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
    [[maybe_unused]] struct person vorn = {"vorn", 21, 175.5, 60.2};
    // The members left out, height and weight, start at 0.0.
    [[maybe_unused]] struct person drel = {"drel", 21};

    return 0;
}
