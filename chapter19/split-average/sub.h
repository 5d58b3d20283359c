/*
 * Declares only average; sum is declared just inside sub.cpp.
 */
#ifndef SUB_H_
#define SUB_H_

double average(double *x, int size);

#endif
