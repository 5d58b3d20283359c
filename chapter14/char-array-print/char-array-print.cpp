#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    // 5 characters of 3 bytes each and the closing zero byte: 16 bytes.
    char str[16] = "こんにちは";

    printf("%s\n", str);
    return 0;
}
