#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    // Empty until a word is read, so no word at all prints an empty line.
    char string[10] = "";

    // At most 9 bytes, so the closing zero byte always fits.
    scanf("%9s", string);
    printf("%s\n", string);
    return 0;
}
