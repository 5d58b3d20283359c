/*
 * Prints a single greeting line and reads nothing from the keyboard.
 */
#include <stdio.h>
#include "_support_io_.h"

int main(void)
{
    printf("おはよう\n");
    return 0;
}
