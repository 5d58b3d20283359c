#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    FILE* in;
    FILE* out;
    int c;
    int tag = 0;    // 1 from a '<' up to the '>' that ends the tag

    // The copy is opened only once the page is open, so a missing page
    // leaves an earlier copy as it was.
    if ((in = fopen("../html-bracket-copy/sample.html", "r")) == NULL ||
        (out = fopen("sample.txt", "w")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    while ((c = fgetc(in)) != EOF) {
        if (tag == 1) {
            if (c == '>') {
                tag = 0;
            }
        } else if (c == '<') {
            tag = 1;
        } else {
            fputc(c, out);
        }
    }
    fclose(in);
    fclose(out);
    return 0;
}
