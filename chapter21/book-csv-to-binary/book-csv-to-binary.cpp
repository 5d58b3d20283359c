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

// book.dat holds the records exactly as they lie in memory: 100 + 100
// bytes of text, two ints, the flag and three bytes of fill.
static_assert(sizeof(book) == 212, "a book record is 212 bytes");

int main(void)
{
    FILE* in;
    FILE* out;
    book bk;
    int flag;
    int i;

    // book.dat is opened only once data.csv is open, so a missing
    // data.csv leaves an earlier book.dat as it was.  data.csv is text;
    // book.dat gets raw bytes ("wb"), never translated as text lines.
    if ((in = fopen("../book-csv-write/data.csv", "r")) == NULL ||
        (out = fopen("book.dat", "wb")) == NULL) {
        fputs("★ファイルを開けません", stderr);
        exit(1);
    }
    for (i = 0; i < SIZE; i++) {
        // Start each record from zero bytes: the bytes after a title and
        // the fill are written too, and a short file leaves no unset value.
        memset(&bk, 0, sizeof(bk));
        flag = 0;
        fscanf(in, "%99[^,],%99[^,],%d,%d,%d,", bk.title, bk.author, &bk.year, &bk.price, &flag);
        bk.ebook = (flag != 0);
        fwrite(&bk, sizeof(bk), 1, out);
    }
    fclose(in);
    fclose(out);
    return 0;
}
