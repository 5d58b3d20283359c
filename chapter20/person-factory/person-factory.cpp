/*
 * newPerson builds a person in a local variable and returns it by value, so main gets its own copy
 * of every member, name included, and prints them.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "strcpy_s.h"

typedef struct {
    char name[100];
    int age;
    double height;
    double weight;
} person;

person newPerson(const char* name, int age, double height, double weight)
{
    person p;

    strcpy_s(p.name, 100, name);
    p.age = age;
    p.height = height;
    p.weight = weight;
    return p;
}

int main(void)
{
    person vorn = newPerson("vorn", 21, 175.5, 60.2);

    printf("%s  %d %5.1f %5.1f\n", vorn.name, vorn.age, vorn.height, vorn.weight);
    return 0;
}
