/*
 * Writes one blank-separated line of name, age, height and weight; 175.0 is written as 175.000000.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    fp = fopen("data.txt", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fprintf(fp, "%s %d %f %f\n", "海野湊", 21, 175.0, 68.5);
    fclose(fp);
    return 0;
}
