#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* in;
    FILE* out;
    int c;

    // The copy is opened only once the story is open, so a missing story
    // leaves an earlier copy as it was.
    if ((in = fopen("monogatari.txt", "r")) == NULL ||
        (out = fopen("copy.txt", "w")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    // c is an int: every byte, 255 included, differs from EOF.
    while ((c = fgetc(in)) != EOF) {
        fputc(c, out);
    }
    fclose(in);
    fclose(out);
    return 0;
}
