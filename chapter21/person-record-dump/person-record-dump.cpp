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

    // "wb": the bytes go into the file as they are, never as text lines.
    fp = fopen("person.dat", "wb");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // The rest of name after "vorn" is filled with zero bytes.
    person vorn = {"vorn", 21, 175.5, 60.2};
    fwrite(&vorn, sizeof(vorn), 1, fp);
    fclose(fp);
    return 0;
}
