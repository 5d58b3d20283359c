// strcpy_s: a string copy that never writes past the size it is given.
//
//     int strcpy_s(char* dest, size_t size, const char* src);
//
// Copies src, with its terminator, into dest, an array of size bytes, and
// returns 0.  It writes nothing past dest[size - 1], and fails instead of
// cutting a string short:
//
//   - src does not fit (it needs size bytes or more before its terminator):
//     dest becomes an empty string, and it returns ERANGE;
//   - src is null: dest becomes an empty string, and it returns EINVAL;
//   - dest is null or size is 0: nothing is written, and it returns EINVAL.
//
// So a non-zero result always means the copy did not happen, and dest, if
// there is room for one byte, holds a valid (empty) string.  It reads src
// only up to its terminator or size bytes, whichever comes first.  dest
// and src must not overlap.
#ifndef STRCPY_S_H_
#define STRCPY_S_H_

#include <errno.h>
#include <stddef.h>
#include <string.h>

// Some C libraries, the one of Windows among them, declare a strcpy_s of
// their own that fails in another way.  The name is taken over here, so
// that a program gets the contract above on every system.
#define strcpy_s course_strcpy_s

// static inline: each source file gets its own copy, in C as in C++.
static inline int strcpy_s(char* dest, size_t size, const char* src)
{
    if (dest == NULL || size == 0) {
        return EINVAL;
    }
    if (src == NULL) {
        dest[0] = '\0';
        return EINVAL;
    }
    size_t length = 0;
    while (length < size && src[length] != '\0') {
        length++;
    }
    if (length == size) {
        dest[0] = '\0';
        return ERANGE;
    }
    memcpy(dest, src, length + 1);
    return 0;
}

#endif
