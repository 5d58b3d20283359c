/*
 * Adds up the kokugo score over the five records of the table and prints the average with one
 * decimal.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

typedef struct {
    char name[100];
    double kokugo;
    double eigo;
    double suugaku;
} exam;

int main(void)
{
    exam ex[] = {
        {"海野　湊", 67.0, 78.0, 85.0},
        {"葛城　樹", 70.0, 70.0, 75.0},
        {"榊原　朔", 72.0, 66.0, 66.0},
        {"柚木　凛", 87.0, 68.0, 90.0},
        {"朝倉　蛍", 88.0, 72.0, 81.0},
    };
    int size = countof(ex);
    double kokugo_total = 0.0;

    for (int i = 0; i < size; i++) {
        kokugo_total = ex[i].kokugo + kokugo_total;
    }
    // 384 / 5 = 76.8; size is an int and converts to double for the division.
    printf("国語平均=%4.1f\n", kokugo_total / size);
    return 0;
}
