#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    // Opening with "w" creates the file, or empties it if it is there.
    fp = fopen("data.txt", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fclose(fp);
    return 0;
}
