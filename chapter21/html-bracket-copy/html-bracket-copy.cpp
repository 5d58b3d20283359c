#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* in;
    FILE* out;
    int c;

    // The copy is opened only once the page is open, so a missing page
    // leaves an earlier copy as it was.
    if ((in = fopen("sample.html", "r")) == NULL ||
        (out = fopen("sample.txt", "w")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    while ((c = fgetc(in)) != EOF) {
        if (c == '<') {
            c = '[';
        } else if (c == '>') {
            c = ']';
        }
        fputc(c, out);
    }
    fclose(in);
    fclose(out);
    return 0;
}
