/*
 * Writes the five titles to data.txt, one title to a line.
 */
#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;
    const char* title[5] = {"水車小屋", "春の雪解け", "灯台守", "即興詩人", "高瀬舟"};
    int i;

    fp = fopen("data.txt", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    for (i = 0; i < 5; i++) {
        fputs(title[i], fp);
        // fputs adds no newline of its own, so this one ends each title's line.
        fputc('\n', fp);
    }
    fclose(fp);
    return 0;
}
