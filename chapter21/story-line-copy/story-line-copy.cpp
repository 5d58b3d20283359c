#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

#define SIZE 100

int main(void)
{
    FILE* in;
    FILE* out;
    char buf[SIZE] = "";

    // The copy is opened only once the story is open, so a missing story
    // leaves an earlier copy as it was.
    if ((in = fopen("../story-text-print/monogatari.txt", "r")) == NULL ||
        (out = fopen("copy.txt", "w")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    while (fgets(buf, SIZE, in) != NULL) {
        fputs(buf, out);
    }
    fclose(in);
    fclose(out);
    return 0;
}
