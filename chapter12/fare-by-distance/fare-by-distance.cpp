/*
 * Prompts for a distance in whole units and prints the fare of the first band below 50, 100 or
 * 500. Anything from 500 up pays the top fare, and negatives pay the lowest.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    int km = 0;

    printf("距離>");
    scanf("%d", &km);
    if (km < 50) {
        printf("300円\n");
    } else if (km < 100) {
        printf("500円\n");
    } else if (km < 500) {
        printf("700円\n");
    } else {
        printf("1000円\n");
    }
    return 0;
}
