// The bounds-checked functions of Visual Studio's C library, for the
// programs that `./course check` builds: a learner who writes in Visual
// Studio uses scanf_s, fopen_s and the like, which the C library here does
// not have.  The checker puts this header before the first line of every
// file it compiles (-include); the course's own programs never see it.
//
//   scanf_s, fscanf_s, sscanf_s   as scanf, with the number of elements of
//       the array (an unsigned) after the pointer of each %s, %c and %[.
//       A word that does not fit, with its terminating zero, fails that
//       conversion and leaves the array an empty string; a %c with a
//       width larger than the size fails and writes nothing.  A null
//       format or pointer: EOF, errno EINVAL, nothing written.
//   fopen_s       errno_t fopen_s(FILE** file, const char* name,
//       const char* mode): 0 and the stream in *file, or an error number
//       and a null *file.
//   strcpy_s      the course's own, from "strcpy_s.h".
//   strcat_s, strncpy_s   0 on success; otherwise an error number
//       (EINVAL, ERANGE) and, where there is room, an empty string.
//       strncpy_s copies at most count characters; with count _TRUNCATE
//       it copies what fits and returns STRUNCATE when it cut the string.
//   sprintf_s     the number of characters written, or -1 (the buffer
//       then an empty string) when they do not fit.
//   gets_s        a line without its newline, or a null pointer at the end
//       of input; a line too long for the array empties it, discards the
//       rest of the line and returns a null pointer.
//
// In C++ the array forms without a size (strcpy_s(array, text) and the
// like) take the size from the array, as Visual Studio's do.  None of
// them ever writes past the size given.
#ifndef COURSE_VISUAL_STUDIO_H_
#define COURSE_VISUAL_STUDIO_H_

// Only what the functions' declarations need is included, so that a
// program that forgets an #include of its own is still told so.
#include <stdarg.h>
#include <stdio.h>

// The course's own strcpy_s (which brings <errno.h>, <stddef.h> and
// <string.h>).
#include "strcpy_s.h"

typedef int errno_t;
typedef size_t rsize_t;

#define _TRUNCATE ((size_t)-1)
#define STRUNCATE 80

#ifndef _countof
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#endif

// ---------------------------------------------------------------------------
// Reading: each conversion of the format is handed to the C library's own
// scanf, one at a time, with a width that fits the array it reads into.

// White space and digits as the C locale has them, without <ctype.h>.
static inline int course_scan_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static inline int course_scan_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Where a scanf_s reads: a stream, or a string; and how many characters it
// has read so far, for %n.
struct course_scan_input {
    FILE* stream;
    const char* string;
    size_t read;
};

static inline int course_scan_peek(const struct course_scan_input* in)
{
    if (in->stream == NULL) {
        return in->string[in->read] == '\0' ? EOF : (unsigned char)in->string[in->read];
    }
    return ungetc(getc(in->stream), in->stream);
}

static inline void course_scan_skip(struct course_scan_input* in)
{
    if (in->stream != NULL) {
        getc(in->stream);
    }
    in->read++;
}

// Runs FORMAT, one conversion followed by %n, into TARGET (none if null):
// 1 if it matched, 0 on a matching failure, EOF at the end of the input.
static inline int course_scan_convert(struct course_scan_input* in, const char* format,
                                      void* target)
{
    int used = -1;
    int result;
    if (in->stream != NULL) {
        result = target != NULL ? fscanf(in->stream, format, target, &used)
                                : fscanf(in->stream, format, &used);
    } else {
        const char* rest = in->string + in->read;
        result = target != NULL ? sscanf(rest, format, target, &used)
                                : sscanf(rest, format, &used);
    }
    if (used < 0) {
        return result == EOF ? EOF : 0;
    }
    in->read += (size_t)used;
    return 1;
}

// A %n: how many characters have been read, in the size its length asks.
static inline void course_scan_store_count(const char* length, void* target, size_t read)
{
    if (strncmp(length, "hh", 2) == 0) {
        *(signed char*)target = (signed char)read;
    } else if (length[0] == 'h') {
        *(short*)target = (short)read;
    } else if (strncmp(length, "ll", 2) == 0) {
        *(long long*)target = (long long)read;
    } else if (length[0] == 'l') {
        *(long*)target = (long)read;
    } else if (length[0] == 'j') {
        *(__INTMAX_TYPE__*)target = (__INTMAX_TYPE__)read;
    } else if (length[0] == 'z') {
        *(size_t*)target = read;
    } else if (length[0] == 't') {
        *(ptrdiff_t*)target = (ptrdiff_t)read;
    } else {
        *(int*)target = (int)read;
    }
}

// One %c, %s or %[ into TARGET, an array of SIZE elements (wchar_t with an
// l): WIDTH (0 if none) and LENGTH as written, CONVERSION the letter or the
// whole [set].  The result as course_scan_convert's.
static inline int course_scan_text(struct course_scan_input* in, unsigned long width,
                                   const char* length, int length_size,
                                   const char* conversion, int conversion_size,
                                   void* target, unsigned size)
{
    char format[300];
    int wide = memchr(length, 'l', (size_t)length_size) != NULL;
    if (conversion[0] == 'c') {
        unsigned long count = width != 0 ? width : 1;
        if (size < count) {
            return 0;
        }
        snprintf(format, sizeof format, "%%%lu%.*sc%%n", count, length_size, length);
        return course_scan_convert(in, format, target);
    }
    if (size == 0) {
        return 0;
    }
    // As much as fits with the terminating zero, and no more than the width.
    unsigned long fits = size - 1;
    if (width != 0 && width < fits) {
        fits = width;
    }
    if (fits > 0) {
        snprintf(format, sizeof format, "%%%lu%.*s%.*s%%n", fits, length_size, length,
                 conversion_size, conversion);
        int result = course_scan_convert(in, format, target);
        if (result != 1 || (width != 0 && width <= fits)) {
            return result;
        }
    }
    // Does the word go on past what fits?  One more character of it says so.
    // (A %s that has read nothing yet still skips the white space before it.)
    const char* more = conversion;
    if (conversion[0] == 's') {
        more = fits > 0 ? "[^ \t\n\v\f\r]" : "s";
        conversion_size = (int)strlen(more);
    }
    snprintf(format, sizeof format, "%%1%.*s%.*s%%n", length_size, length, conversion_size, more);
    wchar_t spare[2];
    int result = course_scan_convert(in, format, spare);
    if (result == 1) {
        if (wide) {
            *(wchar_t*)target = L'\0';
        } else {
            *(char*)target = '\0';
        }
        return 0;
    }
    return fits > 0 ? 1 : result;
}

static inline int course_vscan_s(struct course_scan_input* in, const char* format, va_list args)
{
    if (format == NULL || (in->stream == NULL && in->string == NULL)) {
        errno = EINVAL;
        return EOF;
    }
    int assigned = 0;
    int converted = 0;  // conversions done, assigned or not
    const char* f = format;
    while (*f != '\0') {
        // White space in the format skips any amount of it in the input.
        if (course_scan_space(*f)) {
            while (course_scan_space(*f)) {
                f++;
            }
            while (course_scan_space(course_scan_peek(in))) {
                course_scan_skip(in);
            }
            continue;
        }
        // Any other character, and %%, must come next in the input.
        if (*f != '%' || f[1] == '%') {
            if (*f == '%') {
                f++;
                while (course_scan_space(course_scan_peek(in))) {
                    course_scan_skip(in);
                }
            }
            int c = course_scan_peek(in);
            if (c == EOF) {
                return converted > 0 ? assigned : EOF;
            }
            if (c != (unsigned char)*f) {
                return assigned;
            }
            course_scan_skip(in);
            f++;
            continue;
        }
        // A conversion: %[*][width][length](letter or [set]).
        const char* start = f++;
        int suppress = *f == '*';
        if (suppress) {
            f++;
        }
        unsigned long width = 0;
        while (course_scan_digit(*f)) {
            width = width < 100000000UL ? width * 10 + (unsigned long)(*f - '0') : width;
            f++;
        }
        const char* length = f;
        while (*f != '\0' && strchr("hljztLq", *f) != NULL) {
            f++;
        }
        const char* conversion = f;
        if (*f == '[') {
            f++;
            if (*f == '^') {
                f++;
            }
            if (*f == ']') {
                f++;
            }
            f = strchr(f, ']');
        }
        if (f == NULL || *f == '\0' || f - start > 250) {
            errno = EINVAL;
            return EOF;
        }
        f++;
        int length_size = (int)(conversion - length);
        int conversion_size = (int)(f - conversion);
        int result;
        if (*conversion == 'n') {
            if (!suppress) {
                void* target = va_arg(args, void*);
                if (target == NULL) {
                    errno = EINVAL;
                    return EOF;
                }
                course_scan_store_count(length, target, in->read);
            }
            continue;
        }
        if (suppress) {
            char single[256];
            snprintf(single, sizeof single, "%.*s%%n", (int)(f - start), start);
            result = course_scan_convert(in, single, NULL);
        } else {
            void* target = va_arg(args, void*);
            unsigned size = 0;
            int text = strchr("cs[", *conversion) != NULL;
            if (text) {
                size = va_arg(args, unsigned);
            }
            if (target == NULL) {
                errno = EINVAL;
                return EOF;
            }
            if (text) {
                result = course_scan_text(in, width, length, length_size, conversion,
                                          conversion_size, target, size);
            } else {
                char single[256];
                snprintf(single, sizeof single, "%.*s%%n", (int)(f - start), start);
                result = course_scan_convert(in, single, target);
            }
        }
        if (result == EOF) {
            return converted > 0 ? assigned : EOF;
        }
        if (result == 0) {
            return assigned;
        }
        converted++;
        if (!suppress) {
            assigned++;
        }
    }
    return assigned;
}

static inline int fscanf_s(FILE* stream, const char* format, ...)
{
    if (stream == NULL) {
        errno = EINVAL;
        return EOF;
    }
    struct course_scan_input in = {stream, NULL, 0};
    va_list args;
    va_start(args, format);
    int result = course_vscan_s(&in, format, args);
    va_end(args);
    return result;
}

static inline int scanf_s(const char* format, ...)
{
    struct course_scan_input in = {stdin, NULL, 0};
    va_list args;
    va_start(args, format);
    int result = course_vscan_s(&in, format, args);
    va_end(args);
    return result;
}

static inline int sscanf_s(const char* string, const char* format, ...)
{
    struct course_scan_input in = {NULL, string, 0};
    va_list args;
    va_start(args, format);
    int result = course_vscan_s(&in, format, args);
    va_end(args);
    return result;
}

// ---------------------------------------------------------------------------
// Files, strings and lines

static inline errno_t fopen_s(FILE** file, const char* name, const char* mode)
{
    if (file == NULL) {
        return EINVAL;
    }
    *file = NULL;
    if (name == NULL || mode == NULL) {
        return EINVAL;
    }
    *file = fopen(name, mode);
    if (*file == NULL) {
        return errno != 0 ? errno : EINVAL;
    }
    return 0;
}

static inline errno_t strcat_s(char* dest, rsize_t size, const char* src)
{
    if (dest == NULL || size == 0) {
        return EINVAL;
    }
    size_t start = 0;
    while (start < size && dest[start] != '\0') {
        start++;
    }
    if (src == NULL || start == size) {
        dest[0] = '\0';
        return EINVAL;
    }
    size_t length = 0;
    while (start + length < size && src[length] != '\0') {
        length++;
    }
    if (start + length == size) {
        dest[0] = '\0';
        return ERANGE;
    }
    memcpy(dest + start, src, length + 1);
    return 0;
}

static inline errno_t strncpy_s(char* dest, rsize_t size, const char* src, rsize_t count)
{
    if (dest == NULL || size == 0) {
        return EINVAL;
    }
    if (src == NULL) {
        dest[0] = '\0';
        return EINVAL;
    }
    // The characters to copy: up to count, the terminator, or one past
    // what fits, whichever comes first.
    size_t limit = count < size ? count : size;
    size_t length = 0;
    while (length < limit && src[length] != '\0') {
        length++;
    }
    if (length == size) {
        if (count != _TRUNCATE) {
            dest[0] = '\0';
            return ERANGE;
        }
        memcpy(dest, src, size - 1);
        dest[size - 1] = '\0';
        return STRUNCATE;
    }
    memcpy(dest, src, length);
    dest[length] = '\0';
    return 0;
}

#if defined(__GNUC__) || defined(__clang__)
#define COURSE_PRINTF_LIKE(text, first) __attribute__((__format__(__printf__, text, first)))
#else
#define COURSE_PRINTF_LIKE(text, first)
#endif

static inline int course_vsprintf_s(char* buffer, rsize_t size, const char* format, va_list args)
{
    if (buffer == NULL || size == 0) {
        return -1;
    }
    if (format == NULL) {
        buffer[0] = '\0';
        errno = EINVAL;
        return -1;
    }
    int length = vsnprintf(buffer, size, format, args);
    if (length < 0 || (size_t)length >= size) {
        buffer[0] = '\0';
        errno = length < 0 ? EINVAL : ERANGE;
        return -1;
    }
    return length;
}

COURSE_PRINTF_LIKE(3, 4)
static inline int sprintf_s(char* buffer, rsize_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = course_vsprintf_s(buffer, size, format, args);
    va_end(args);
    return length;
}

static inline char* gets_s(char* buffer, rsize_t size)
{
    int c = getchar();
    if (buffer == NULL || size == 0) {
        while (c != EOF && c != '\n') {
            c = getchar();
        }
        return NULL;
    }
    size_t length = 0;
    while (c != EOF && c != '\n' && length < size) {
        buffer[length++] = (char)c;
        c = getchar();
    }
    if (length == size) {
        // Too long: nothing of the line is kept.
        buffer[0] = '\0';
        while (c != EOF && c != '\n') {
            c = getchar();
        }
        return NULL;
    }
    buffer[length] = '\0';
    if (c == EOF && (length == 0 || ferror(stdin))) {
        buffer[0] = '\0';
        return NULL;
    }
    return buffer;
}

#ifdef __cplusplus
// Visual Studio's C++ forms that take the size from the array.
template <size_t size>
inline int strcpy_s(char (&dest)[size], const char* src)
{
    return strcpy_s(dest, size, src);
}

template <size_t size>
inline errno_t strcat_s(char (&dest)[size], const char* src)
{
    return strcat_s(dest, size, src);
}

template <size_t size>
inline errno_t strncpy_s(char (&dest)[size], const char* src, rsize_t count)
{
    return strncpy_s(dest, size, src, count);
}

template <size_t size>
COURSE_PRINTF_LIKE(2, 3)
inline int sprintf_s(char (&buffer)[size], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = course_vsprintf_s(buffer, size, format, args);
    va_end(args);
    return length;
}

template <size_t size>
inline char* gets_s(char (&buffer)[size])
{
    return gets_s(buffer, size);
}
#endif

#endif
