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

    printf("%s%4d%6.1f\n", cpu1.name, cpu1.numberOfCores, cpu1.frequency);
    printf("%s%4d%6.1f\n", cpu2.name, cpu2.numberOfCores, cpu2.frequency);
    return 0;
}
