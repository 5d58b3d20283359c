/*
 * Shifts 0x0F left by four in place, giving 1111 0000.
 */
#include <stdio.h>
#include <stdint.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    uint8_t a = 0x0F;

    printf("a=");
    bprintln(a);
    a <<= 4;
    printf("a=");
    bprintln(a);
    return 0;
}
