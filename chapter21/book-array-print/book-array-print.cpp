#include <assert.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "_support_io_.h"

#define SIZE 3

typedef struct {
    char title[100];
    char author[100];
    int year;
    int price;
    bool ebook;
} book;

// bookarray.dat holds the records exactly as they lie in memory: 100 + 100
// bytes of text, two ints, the flag and three bytes of fill.
static_assert(sizeof(book) == 212, "a book record is 212 bytes");

int main(void)
{
    FILE* in;
    book bk[SIZE];
    unsigned char flag;
    int i;

    // "rb": the records are read as raw bytes, never as text lines.
    in = fopen("../book-binary-to-array/bookarray.dat", "rb");
    if (in == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    memset(bk, 0, sizeof(bk));    // a short file leaves zero bytes
    fread(bk, sizeof(bk), 1, in);
    for (i = 0; i < SIZE; i++) {
        // A damaged file is taken as it is, and no further: each text
        // ends inside its field, and the flag is printed as the byte it
        // holds (a bool may only be read while it holds 0 or 1).
        bk[i].title[sizeof(bk[i].title) - 1] = '\0';
        bk[i].author[sizeof(bk[i].author) - 1] = '\0';
        memcpy(&flag, &bk[i].ebook, 1);
        printf("%s  %s  %d  %d  %d\n", bk[i].title, bk[i].author, bk[i].year, bk[i].price, flag);
    }
    fclose(in);
    return 0;
}
