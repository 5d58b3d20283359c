#include <stdio.h>
#include "_support_io_.h"

typedef struct {
    char name[100];
    const char* address;  // points to a string kept outside the record
    int capital;
    int employees;
    double sales;
    double stock;
} corporation;

int main(void)
{
    // The keyboard sets employees and sales; a read that fails leaves 0.
    corporation corp = {"山東商事", "東京都", 3000, 0, 0.0, 1050.5};

    printf("%s %s %5d %5d %7.1f %7.1f\n", corp.name, corp.address, corp.capital,
           corp.employees, corp.sales, corp.stock);
    printf("\n");
    printf("従業員数>");
    scanf("%d", &corp.employees);
    printf("売上金額>");
    scanf("%lf", &corp.sales);
    printf("\n");
    printf("%s %s %5d %5d %7.1f %7.1f\n", corp.name, corp.address, corp.capital,
           corp.employees, corp.sales, corp.stock);
    return 0;
}
