#include <stdio.h>
#include "_support_io_.h"

struct person {
    char name[100];
    int age;
    double height;
    double weight;
};

// Static storage for the whole run, visible to the whole program: all zero.
struct person pelna;

int main(void)
{
    // Static storage as well, but visible only inside main: all zero.
    [[maybe_unused]] static struct person lusk;
    // Automatic storage: its members hold no value until they are set.
    [[maybe_unused]] struct person vorn;

    return 0;
}
