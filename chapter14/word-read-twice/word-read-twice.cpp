#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    char string[10] = "";

    scanf("%9s", string);
    printf("%s\n", string);
    // Drop what is left of the line, so the next word comes from the next one.
    flush_stdin();
    scanf("%9s", string);
    printf("%s\n", string);
    return 0;
}
