#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

int main(void)
{
    int size = 0;
    int* nptr;

    printf("データ数>");
    scanf("%d", &size);
    // The byte count is computed as size_t: a negative size becomes a huge
    // request, which malloc refuses.
    nptr = (int*)malloc(size * sizeof(int));
    if (nptr == NULL) {
        exit(1);
    }
    for (int i = 0; i < size; i++) {
        nptr[i] = 0;
    }
    free(nptr);
    return 0;
}
