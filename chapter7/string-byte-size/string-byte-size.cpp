#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    // Five characters of three bytes each, and the terminating zero byte.
    char string[] = "こんにちは";
    size_t len = sizeof(string);

    printf("「%s」は%zuバイトです", string, len);
    return 0;
}
