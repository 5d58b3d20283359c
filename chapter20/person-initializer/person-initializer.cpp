/*
 * Sets a person record with a brace initialiser, in member order, and prints its members.
 */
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

    printf("%s  %d %5.1f %5.1f", vorn.name, vorn.age, vorn.height, vorn.weight);
    return 0;
}
