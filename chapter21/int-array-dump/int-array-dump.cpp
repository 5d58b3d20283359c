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
    int number[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One block: the 36 bytes of the array, as they lie in memory.
    fwrite(number, sizeof(number), 1, fp);
    fclose(fp);
    return 0;
}
