/*
 * newExam builds an exam record in a local variable and returns it by value. ave averages the
 * three scores of its own copy, and main prints the name with that average, 230 / 3 shown as 76.7.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "strcpy_s.h"

typedef struct ex {
    char name[100];
    double kokugo;
    double eigo;
    double suugaku;
} exam;

exam newExam(const char* name, double kokugo, double eigo, double suugaku)
{
    exam e;

    strcpy_s(e.name, 100, name);
    e.kokugo = kokugo;
    e.eigo = eigo;
    e.suugaku = suugaku;
    return e;
}

double ave(exam ex)
{
    double total = ex.kokugo + ex.eigo + ex.suugaku;
    return total / 3.0;
}

int main(void)
{
    exam ex = newExam("海野湊", 67.0, 78.0, 85.0);
    double average = ave(ex);

    printf("%s=%4.1f\n", ex.name, average);
    return 0;
}
