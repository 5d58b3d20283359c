// Console output that is visible at once.
//
// Every printf, puts and putchar on standard output is followed by a flush,
// so a prompt without a newline is on the screen before the program waits
// for the keyboard.  Reads and file writes are left as they are.
#ifndef SUPPORT_IO__H_
#define SUPPORT_IO__H_

#include <stdio.h>

// A function-like macro does not expand inside its own replacement, so the
// inner names below are the standard functions.
#define printf(...) (printf(__VA_ARGS__), fflush(stdout))
#define puts(a) (puts(a), fflush(stdout))
#define putchar(a) (putchar(a), fflush(stdout))

#endif
