#include <stdio.h>
#include "_support_io_.h"
#include "strcpy_s.h"

struct PC {
    int number;
    char cpu[100];
    const char* maker;  // points to a string kept outside the record
    int memory;
    int ssd;
};

int main(void)
{
    struct PC maxv;

    maxv.number = 210;
    // Room for 9 bytes is enough for "HAL9000" and its terminator.
    strcpy_s(maxv.cpu, 9, "HAL9000");
    maxv.maker = "MEC";
    maxv.memory = 768;
    maxv.ssd = 10;
    printf("%d %s %s %d %d\n", maxv.number, maxv.cpu, maxv.maker, maxv.memory, maxv.ssd);
    return 0;
}
