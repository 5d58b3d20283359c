#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

#define SIZE 9

int main(void)
{
    FILE* fp;
    int number[SIZE] = {0};    // a short file leaves zeros, not unset values
    int i;

    // "rb": the bytes come back as they are, never as text lines.
    fp = fopen("../int-array-dump/array.dat", "rb");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fread(number, sizeof(number), 1, fp);
    fclose(fp);
    for (i = 0; i < SIZE; i++) {
        printf("%d ", number[i]);
    }
    return 0;
}
