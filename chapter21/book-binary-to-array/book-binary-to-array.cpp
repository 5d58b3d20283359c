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

// The files hold the records exactly as they lie in memory: 100 + 100
// bytes of text, two ints, the flag and three bytes of fill.
static_assert(sizeof(book) == 212, "a book record is 212 bytes");

int main(void)
{
    FILE* in;
    FILE* out;
    book bk[SIZE];
    int i;

    // bookarray.dat is opened only once book.dat is open, so a missing
    // book.dat leaves an earlier bookarray.dat as it was.  "rb" and "wb":
    // raw bytes, never translated as text lines.
    if ((in = fopen("../book-csv-to-binary/book.dat", "rb")) == NULL ||
        (out = fopen("bookarray.dat", "wb")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    memset(bk, 0, sizeof(bk));    // a short file leaves zero bytes
    for (i = 0; i < SIZE; i++) {
        fread(&bk[i], sizeof(bk[i]), 1, in);
    }
    // The whole array in one block: SIZE records, 636 bytes.
    fwrite(bk, sizeof(bk), 1, out);
    fclose(in);
    fclose(out);
    return 0;
}
