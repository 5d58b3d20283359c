/*
 * Reads one word of at most 499 bytes and prints its byte count.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    char str[500] = "";
    int size;

    printf("文字列>");
    scanf("%499s", str);
    size = 0;
    while (str[size] != '\0') {
        size++;
    }
    printf("文字列の長さ=%d\n", size);
    return 0;
}
