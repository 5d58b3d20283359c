/*
 * Writes three blank-separated lines of name, age, height and weight; %f gives six decimals, so
 * 185.8 is written as 185.800000.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    fp = fopen("person.txt", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fprintf(fp, "%s %d %f %f\n", "岬野一歩", 21, 185.8, 73.5);
    fprintf(fp, "%s %d %f %f\n", "霧島巧", 20, 177.1, 66.0);
    fprintf(fp, "%s %d %f %f\n", "柚木凛", 22, 168.2, 48.9);
    fclose(fp);
    return 0;
}
