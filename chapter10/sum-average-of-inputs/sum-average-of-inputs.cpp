#include <stdio.h>
#include "_support_io_.h"

// Every read takes a whole line here first.
char __fgets_scanf_buf__[2000];

int main(void)
{
    double val = 0.0;
    double total = 0.0;
    double count = 0.0;

    while (1) {
        // The end of input ends the list like a line that gives 0.
        if (fgets(__fgets_scanf_buf__, sizeof(__fgets_scanf_buf__), stdin) == NULL) {
            break;
        }
        // Only the first number of the line counts.  A line without one
        // leaves val as it was, so the previous number counts again.
        sscanf(__fgets_scanf_buf__, "%lf", &val);
        if (val == 0) {
            break;
        }
        total = val + total;
        count = count + 1.0;
    }
    printf("合計=%7.3f\n", total);
    // With no numbers before the 0 this is 0 / 0, not a number.
    printf("平均=%7.3f\n", total / count);
    return 0;
}
