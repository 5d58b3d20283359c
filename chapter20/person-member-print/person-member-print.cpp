/*
 * Sets each member of a person record one by one, then prints them; %5.1f shows 165 as 165.0.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "strcpy_s.h"

struct person {
    char name[100];
    int age;
    double height;
    double weight;
};

int main(void)
{
    struct person vorn;

    strcpy_s(vorn.name, 100, "vorn");
    vorn.age = 18;
    vorn.height = 165.0;
    vorn.weight = 48.0;
    printf("%s  %d %5.1f %5.1f", vorn.name, vorn.age, vorn.height, vorn.weight);
    return 0;
}
