#include <stdio.h>
#include "_support_io_.h"

struct cpu {
    char name[100];
    int numberOfCores;
    double frequency;
};

int main(void)
{
    // A member the initialiser leaves out starts at zero.
    struct cpu cpu1 = {.name = "HAL9000", .numberOfCores = 64};
    struct cpu cpu2 = {.name = "HAL9100", .frequency = 28.5};

    // Only declared: (void) says they are left unused on purpose.
    (void)cpu1;
    (void)cpu2;

    return 0;
}
