#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    // Defined from the start, so a short line prints no unset value.
    char name1[100] = "";
    int age = 0;
    double height = 0.0;
    double weight = 0.0;
    FILE* fp;

    fp = fopen("person.txt", "r");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    while (fscanf(fp, "%99s%d%lf%lf", name1, &age, &height, &weight) != EOF) {
        printf("%s  %d  %f  %f\n", name1, age, height, weight);
    }
    fclose(fp);
    return 0;
}
