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
    [[maybe_unused]] struct cpu cpu1 = {.name = "HAL9000", .numberOfCores = 64};
    [[maybe_unused]] struct cpu cpu2 = {.name = "HAL9100", .frequency = 28.5};

    return 0;
}
