#include <stdio.h>
#include <stdlib.h>
#include "_support_io_.h"

typedef struct {
    double x;
    double y;
} point;

int main(void)
{
    point* p = (point*)malloc(sizeof(point));

    if (p == NULL) {
        return 1;
    }
    // malloc leaves the members unset: a read that fails leaves 0.0.
    p->x = 0.0;
    p->y = 0.0;
    printf("x>");
    scanf("%lf", &p->x);
    printf("y>");
    scanf("%lf", &p->y);
    printf("x=%7.2f, y=%7.2f", p->x, p->y);
    free(p);
    return 0;
}
