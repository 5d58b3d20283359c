#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    // Defined from the start, so a short file prints no unset value.
    char name1[100] = "";
    int age = 0;
    double height = 0.0;
    double weight = 0.0;
    FILE* fp;

    fp = fopen("data.txt", "r");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // %99s: the name and its zero byte fit in name1.
    fscanf(fp, "%99s%d%lf%lf", name1, &age, &height, &weight);
    fclose(fp);
    printf("%s\n%d\n%f\n%f\n", name1, age, height, weight);
    return 0;
}
