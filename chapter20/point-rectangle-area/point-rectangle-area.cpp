#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#include "_support_io_.h"

typedef struct {
    double x;
    double y;
} point;

// A new point on the heap, or NULL when there is no memory.  The caller
// frees it.
point* newPoint(void)
{
    point* p = (point*)malloc(sizeof(point));

    if (p != NULL) {
        // malloc leaves the members unset: a read that fails leaves 0.0.
        p->x = 0.0;
        p->y = 0.0;
    }
    return p;
}

int main(void)
{
    point* p1 = newPoint();
    point* p2 = newPoint();
    double s;

    if (p1 == NULL || p2 == NULL) {
        free(p1);
        free(p2);
        return 1;
    }
    printf("p1の値；");
    scanf("%lf%lf", &p1->x, &p1->y);
    printf("p2の値；");
    scanf("%lf%lf", &p2->x, &p2->y);
    // The corners may come in either order: the area is never negative.
    s = fabs((p1->x - p2->x) * (p1->y - p2->y));
    printf("面積=%lf\n", s);
    free(p1);
    free(p2);
    return 0;
}
