#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    char buf[100] = "";
    FILE* fp;

    fp = fopen("monogatari.txt", "r");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // A line longer than 99 bytes comes in several pieces, printed one
    // after the other, so the screen still shows the whole line.
    while (fgets(buf, 100, fp) != NULL) {
        printf("%s", buf);
    }
    fclose(fp);
    return 0;
}
