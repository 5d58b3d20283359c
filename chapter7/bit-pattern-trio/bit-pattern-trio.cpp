/*
 * 0x0F shifted left by four is 0xF0, and shifted back right it is 0x0F again, because no set bit
 * was lost.
 */
#include <stdio.h>
#include <stdint.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    uint8_t a = 0x0F;
    uint8_t b, c;

    printf("a=");
    bprintln(a);
    b = a << 4;
    printf("b=");
    bprintln(b);
    c = b >> 4;
    printf("c=");
    bprintln(c);
    return 0;
}
