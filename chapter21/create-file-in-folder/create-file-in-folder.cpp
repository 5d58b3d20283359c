#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    // The folder "docs" must already be there: fopen makes no folders.
    fp = fopen("docs/data.txt", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    fclose(fp);
    return 0;
}
