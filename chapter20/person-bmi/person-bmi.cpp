#include <stdio.h>
#include "_support_io_.h"

typedef struct person {
    char name[100];
    int age;
    double height;
    double weight;
} person;

double bmi(person* p)
{
    // The height is in centimetres: 10000 turns it into metres squared.
    double b = (10000.0 * p->weight) / (p->height * p->height);
    return b;
}

int main(void)
{
    person trovik = {"trovik", 20, 178.2, 72.5};

    printf("BMI=%4.1f\n", bmi(&trovik));
    return 0;
}
