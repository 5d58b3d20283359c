#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    int size = 0;

    printf("データ数>");
    scanf("%d", &size);
    if (size <= 0) {
        fprintf(stderr, "★データ数は1以上にしてください\n");
        return 1;
    }
    // data gets the length that size holds now.  calloc starts every
    // element at 0, which a value that cannot be read leaves in place.
    int *data = (int *)calloc(size, sizeof(int));
    if (data == NULL) {
        fprintf(stderr, "★データ数が多すぎます\n");
        return 1;
    }
    int total = 0;

    for (int i = 0; i < size; i++) {
        printf("int>");
        scanf("%d", &data[i]);
        // Added as 64 bits and brought back into int, so a sum past the
        // range of int wraps around instead of being undefined.
        total = (int)((long long)total + data[i]);
    }
    printf("合計=%7d\n", total);
    printf("平均=%7.1f\n", (double)total / (double)size);
    for (int i = 0; i < size; i++) {
        printf("%7d", data[i]);
        if (i % 4 == 3) {
            printf("\n");
        }
    }
    free(data);
    return 0;
}
