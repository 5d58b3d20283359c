/*
 * newPerson writes each member through the pointer into main's vorn, so no record is copied back.
 * main then prints the members without a final newline.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "strcpy_s.h"

typedef struct person {
    char name[100];
    int age;
    double height;
    double weight;
} person;

void newPerson(person* p, const char* name, int age, double height, double weight)
{
    strcpy_s(p->name, 100, name);
    p->age = age;
    p->height = height;
    p->weight = weight;
}

int main(void)
{
    person vorn;

    newPerson(&vorn, "vorn", 21, 175.5, 60.2);
    printf("%s  %d %5.1f %5.1f", vorn.name, vorn.age, vorn.height, vorn.weight);
    return 0;
}
