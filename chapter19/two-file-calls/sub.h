/*
 * Declares sub1 for main.cpp; sub2 is declared only in sub.cpp.
 */
#ifndef SUB_H_
#define SUB_H_

void sub1(void);

#endif
