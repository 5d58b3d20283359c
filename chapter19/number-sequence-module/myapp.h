/*
 * Declares init, which resets the counter of myapp.cpp, and number, which counts 1 to 5 and then
 * wraps.
 */
#ifndef MYAPP_H_
#define MYAPP_H_

int number(void);
void init(void);

#endif
