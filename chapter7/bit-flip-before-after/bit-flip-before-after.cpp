/*
 * XOR with 0x0F inverts the low four bits, so 1100 1101 becomes 1100 0010.
 */
#include <stdio.h>
#include <stdint.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    uint8_t a = 0xCD;

    printf("実行前=");
    bprintln(a);
    a ^= 0x0F;
    printf("実行後=");
    bprintln(a);
    return 0;
}
