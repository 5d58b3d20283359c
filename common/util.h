// Console helpers: bit patterns, truth values, the rest of an input line
// and the element count of an array.
//
// Include <stdio.h> first: these macros use printf, getchar and EOF.
#ifndef UTIL_H_
#define UTIL_H_

// One byte as two groups of four digits, highest bit first.
#define BIN_PATTERN_LN "%c%c%c%c %c%c%c%c\n"
#define BIN_PATTERN "%c%c%c%c %c%c%c%c "
#define BYTE_TO_BIN(byte)              \
    ((byte) & 0x80 ? '1' : '0'),       \
        ((byte) & 0x40 ? '1' : '0'),   \
        ((byte) & 0x20 ? '1' : '0'),   \
        ((byte) & 0x10 ? '1' : '0'),   \
        ((byte) & 0x08 ? '1' : '0'),   \
        ((byte) & 0x04 ? '1' : '0'),   \
        ((byte) & 0x02 ? '1' : '0'),   \
        ((byte) & 0x01 ? '1' : '0')

// The argument is evaluated eight times: pass a plain variable.
#define bprintln(a) printf(BIN_PATTERN_LN, BYTE_TO_BIN(a))
#define bprint(a) printf(BIN_PATTERN, BYTE_TO_BIN(a))

#define boolval(x) ((x) == 0 ? "false" : (x) == 1 ? "true" : "?")

// The last character flush_stdin read: a code from 0 to 255, or EOF.
// Defined here, so include this header in one source file of a program.
int __ch__ = 0;

// Reads and discards up to and including the next newline, or to the end
// of input.  It always reads at least once: use it only where the rest of
// a line is waiting.
#define flush_stdin()                                            \
    do {                                                         \
        while ((__ch__ = getchar()) != '\n' && __ch__ != EOF) { \
        }                                                        \
    } while (0)

// Arrays only, never pointers.
#define countof(x) (sizeof(x) / sizeof((x)[0]))

#endif
