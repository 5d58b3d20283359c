#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* fp;

    fp = fopen("data.csv", "w");
    if (fp == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // Every field ends with a comma, and no line break follows a book:
    // the next title starts right after the comma.
    fprintf(fp, "%s,%s,%d,%d,%d,", "プログラミング入門", "海野 湊", 2032, 1000, 1);
    fprintf(fp, "%s,%s,%d,%d,%d,", "実践統計学", "早瀬 美空", 2028, 1500, 0);
    fprintf(fp, "%s,%s,%d,%d,%d,", "データサイエンス門", "氷室 圭吾", 2035, 1200, 1);
    fclose(fp);
    return 0;
}
