/*
 * ave takes a copy of the exam record and averages its three scores: (67 + 78 + 85) / 3 = 76.67,
 * printed as 76.7.
 */
#include <stdio.h>
#include "_support_io_.h"

typedef struct {
    char name[100];
    double kokugo;
    double eigo;
    double suugaku;
} exam;

double ave(exam ex)
{
    double total = ex.kokugo + ex.eigo + ex.suugaku;
    return total / 3.0;
}

int main(void)
{
    exam ex = {"海野湊", 67.0, 78.0, 85.0};
    double average = ave(ex);

    printf("%s=%4.1f\n", ex.name, average);
    return 0;
}
