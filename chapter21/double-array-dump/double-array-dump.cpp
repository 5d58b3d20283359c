#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    // "wb": the bytes go into the file as they are, never as text lines.
    fp = fopen("array.dat", "wb");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    double data[5] = {1.5, 0.2, 2.2, 1.75, 0.32};
    // One block: five doubles of 8 bytes each, 40 bytes in all.
    fwrite(data, sizeof(data), 1, fp);
    fclose(fp);
    return 0;
}
