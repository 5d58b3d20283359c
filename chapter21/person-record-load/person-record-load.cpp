#include <assert.h>
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

typedef struct {
    char name[100];
    int age;
    double height;
    double weight;
} person;

// person.dat holds the record exactly as it lies in memory.
static_assert(sizeof(person) == 120, "a person record is 120 bytes");

int main(void)
{
    FILE* fp;
    person vorn = {"", 0, 0.0, 0.0};    // a short file leaves zeros

    // "rb": the bytes come back as they are, never as text lines.
    fp = fopen("../person-record-dump/person.dat", "rb");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fread(&vorn, sizeof(vorn), 1, fp);
    fclose(fp);
    // A damaged file may fill name without a zero byte: end it inside
    // the array, so that printing stops there.
    vorn.name[sizeof(vorn.name) - 1] = '\0';
    printf("%s  %d  %5.1f  %5.1f\n", vorn.name, vorn.age, vorn.height, vorn.weight);
    return 0;
}
