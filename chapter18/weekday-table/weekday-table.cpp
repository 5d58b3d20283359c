/*
 * Prints the seven weekday names of the table on one line, two spaces after each.
 */
#include <stdio.h>
#include "_support_io_.h"
#include "util.h"

int main(void)
{
    const char* dw[] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};
    int size = countof(dw);
    int i;

    for (i = 0; i < size; i++) {
        printf("%s  ", dw[i]);
    }
    return 0;
}
