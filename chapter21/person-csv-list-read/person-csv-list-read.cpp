#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    // Defined from the start, so a short record prints no unset value.
    char name1[100] = "";
    int age = 0;
    double height = 0.0;
    double weight = 0.0;
    FILE* fp;

    fp = fopen("person.csv", "r");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // fscanf gives EOF at the end of the file, and 0 at an empty name
    // field: it then reads nothing, so the next pass would find the same
    // comma again.  Either way the list ends.
    while (fscanf(fp, "%99[^,],%d,%lf,%lf,", name1, &age, &height, &weight) > 0) {
        printf("%s  %d  %f  %f\n", name1, age, height, weight);
    }
    fclose(fp);
    return 0;
}
