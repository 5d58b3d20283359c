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
    static struct person lusk;
    // Automatic storage: its members hold no value until they are set.
    struct person vorn;

    // Only declared: (void) says they are left unused on purpose.  For vorn
    // it is given the address, as vorn holds no value to read.
    (void)lusk;
    (void)&vorn;

    return 0;
}
