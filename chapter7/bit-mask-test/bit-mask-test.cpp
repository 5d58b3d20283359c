/*
 * AND with 0x04 tests one bit and gives 4 when it is set; OR with 0x02 sets another bit.
 */
#include <stdio.h>
#include <stdint.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    uint8_t data = 0xDC;

    printf("data=");
    bprintln(data);
    uint8_t test = data & 0x04;
    printf("%hhu\n", test);
    data |= 0x02;
    printf("data=");
    bprintln(data);
    return 0;
}
