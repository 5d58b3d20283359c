/*
 * Prints two bytes, then their AND, OR and XOR, and the complement of the first.
 */
#include <stdio.h>
#include <stdint.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    uint8_t a = 0x2D;
    uint8_t b = 0xDC;
    uint8_t c;

    printf("a\t= ");
    bprintln(a);
    printf("b\t= ");
    bprintln(b);
    c = a & b;
    printf("a&b\t= ");
    bprintln(c);
    c = a | b;
    printf("a|b\t= ");
    bprintln(c);
    c = a ^ b;
    printf("a^b\t= ");
    bprintln(c);
    // ~a yields an int; storing it in a uint8_t keeps only its low eight bits.
    c = ~a;
    printf("~a\t= ");
    bprintln(c);
    return 0;
}
