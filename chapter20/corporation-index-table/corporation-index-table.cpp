/*
 * Prints five corporation records as tab-separated rows. Each row ends with index, the sales per
 * employee, worked out from a copy of the record.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

typedef struct {
    char name[100];
    const char* address;  // points to a string kept outside the record
    int capital;
    int employees;
    double sales;
    double stock;
} corporation;

// Sales per employee.
double index(corporation corp)
{
    // A floating division: 1521.0 / 22000 = 0.069136, printed as 0.06914. Zero employees give an
    // infinity or a not-a-number, not a crash.
    return corp.sales / (double)corp.employees;
}

int main(void)
{
    corporation corp[] = {
        {"山東商事", "東京都", 3000, 22000, 1521.0, 1050.5},
        {"日本リース", "東京都", 4500, 23000, 2302.0, 1227.2},
        {"住高金属", "大阪市", 1800, 8000, 851.0, 981.4},
        {"オーベックス", "東京都", 2200, 18000, 1700.0, 1302.5},
        {"丸元販売", "福岡市", 2400, 11000, 2000.0, 1110.0},
    };
    int size = countof(corp);

    for (int i = 0; i < size; i++) {
        printf("%s\t %s\t %4d %5d %7.1f %7.1f\t%7.5f\n", corp[i].name, corp[i].address,
               corp[i].capital, corp[i].employees, corp[i].sales, corp[i].stock,
               index(corp[i]));
    }
    return 0;
}
