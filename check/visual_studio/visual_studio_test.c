// The functions of visual_studio.h against what Visual Studio's
// documentation and the C standard's bounds-checked library say of them.
// Built as C17 and as C++20, with the header put first as the checker puts
// it; each array lies in a larger one filled with '#', so that a byte
// written past the size given shows.  Prints each failure; exit status 1
// if there was one.
#define _CRT_SECURE_NO_WARNINGS
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

#include "strcpy_s.h"

static int failures = 0;

#define EXPECT(condition, ...)                                   \
    do {                                                         \
        if (!(condition)) {                                      \
            failures++;                                          \
            printf("FAIL line %d (%s): ", __LINE__, #condition); \
            printf(__VA_ARGS__);                                 \
            printf("\n");                                        \
        }                                                        \
    } while (0)

enum { room = 24 };

static void fill(char* buffer)
{
    memset(buffer, '#', room);
}

// BUFFER starts with WANT (its first LENGTH bytes) and has nothing written
// from SIZE on; with no WANT, nothing written at all.
static int holds(const char* buffer, const char* want, size_t length, size_t size)
{
    if (want != NULL && memcmp(buffer, want, length) != 0) {
        return 0;
    }
    size_t from = want == NULL ? 0 : length > size ? length : size;
    for (size_t i = from; i < room; i++) {
        if (buffer[i] != '#') {
            return 0;
        }
    }
    return 1;
}

// The standard input becomes TEXT (the rest of the last TEXT is dropped).
static void feed_stdin(const char* text)
{
    static int fed = 0;
    while (fed && getchar() != EOF) {
    }
    fed = 1;
    clearerr(stdin);
    int ends[2];
    if (pipe(ends) != 0 || write(ends[1], text, strlen(text)) != (ssize_t)strlen(text)) {
        perror("pipe");
        exit(2);
    }
    close(ends[1]);
    dup2(ends[0], 0);
    close(ends[0]);
}

// What is left of STREAM.
static const char* rest_of(FILE* stream)
{
    static char rest[64];
    size_t n = 0;
    int c;
    while ((c = getc(stream)) != EOF && n + 1 < sizeof rest) {
        rest[n++] = (char)c;
    }
    rest[n] = '\0';
    return rest;
}

// ---------------------------------------------------------------------------
// One %s, %c or %[ with the size after its pointer, read from a string, a
// stream and the standard input alike.

struct text_case {
    const char* input;
    const char* format;
    unsigned size;     // the size given after the pointer
    int result;
    const char* text;  // the array after it (with its zero, but for %c); null: untouched
    const char* rest;  // the input left after it; null: not looked at
};

static const struct text_case text_cases[] = {
    {"hello world", "%s", 10, 1, "hello", " world"},
    {"   hi", "%s", 3, 1, "hi", ""},
    {"abcd", "%s", 5, 1, "abcd", ""},
    // A word that does not fit with its zero fails and leaves ""...
    {"abcde", "%s", 5, 0, "", NULL},
    {"a", "%s", 1, 0, "", NULL},
    // ...and a size of 0 leaves no room even for that.
    {"abc", "%s", 0, 0, NULL, NULL},
    // A width reads no more than it says, a larger one no more than fits.
    {"abcdef", "%3s", 10, 1, "abc", "def"},
    {"abcdef", "%6s", 7, 1, "abcdef", ""},
    {"abcdef", "%9s", 4, 0, "", NULL},
    {"", "%s", 10, EOF, NULL, NULL},
    {"  \n", "%s", 10, EOF, NULL, NULL},
    {"abc123", "%[a-z]", 10, 1, "abc", "123"},
    {"abc123", "%[a-z]", 4, 1, "abc", "123"},
    {"abc123", "%[a-z]", 3, 0, "", NULL},
    {"abc123", "%2[a-z]", 3, 1, "ab", "c123"},
    {"123", "%[a-z]", 10, 0, NULL, "123"},
    {"one two\nnext", "%[^\n]", 20, 1, "one two", "\nnext"},
    {"]x]y", "%[]x]", 10, 1, "]x]", "y"},
    {"xyz", "%c", 1, 1, "x", "yz"},
    {" xyz", "%c", 1, 1, " ", "xyz"},
    {"  q", " %c", 1, 1, "q", ""},
    {"abcdef", "%3c", 3, 1, "abc", "def"},
    // %c needs room for its width; it writes no zero.
    {"abcdef", "%3c", 2, 0, NULL, NULL},
    {"abc", "%c", 0, 0, NULL, NULL},
    {"", "%c", 1, EOF, NULL, NULL},
    // Matching text before and after.
    {"name: Bob!", "name: %[A-Za-z]!", 10, 1, "Bob", ""},
};

enum source { from_string, from_stream, from_stdin };
static const char* const source_names[] = {"sscanf_s", "fscanf_s", "scanf_s"};

static void test_text_conversions(void)
{
    for (size_t i = 0; i < sizeof text_cases / sizeof text_cases[0]; i++) {
        const struct text_case* t = &text_cases[i];
        size_t length = t->text == NULL ? 0 : strlen(t->text) + (strchr(t->format, 'c') ? 0 : 1);
        for (int source = from_string; source <= from_stdin; source++) {
            char buffer[room];
            fill(buffer);
            int result;
            const char* rest = NULL;
            if (source == from_string) {
                result = sscanf_s(t->input, t->format, buffer, t->size);
            } else if (source == from_stream) {
                FILE* stream = tmpfile();
                fputs(t->input, stream);
                rewind(stream);
                result = fscanf_s(stream, t->format, buffer, t->size);
                rest = rest_of(stream);
                fclose(stream);
            } else {
                feed_stdin(t->input);
                result = scanf_s(t->format, buffer, t->size);
                rest = rest_of(stdin);
            }
            const char* name = source_names[source];
            EXPECT(result == t->result, "%s(\"%s\", \"%s\", size %u) returned %d, not %d", name,
                   t->input, t->format, t->size, result, t->result);
            EXPECT(holds(buffer, t->text, length, t->size), "%s(\"%s\", \"%s\", size %u): array \"%.*s\"",
                   name, t->input, t->format, t->size, room, buffer);
            if (rest != NULL && t->rest != NULL) {
                EXPECT(strcmp(rest, t->rest) == 0, "%s(\"%s\", \"%s\", size %u) left \"%s\"", name,
                       t->input, t->format, t->size, rest);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Whole formats

static void test_mixed_formats(void)
{
    int number = 0;
    char word[room];
    char letter = '-';
    fill(word);
    EXPECT(sscanf_s("42 name x", "%d %s %c", &number, word, 5u, &letter, 1u) == 3, "three fields");
    EXPECT(number == 42 && holds(word, "name", 5, 5) && letter == 'x', "%d \"%s\" %c", number, word,
           letter);

    // A word too long ends the reading there.
    number = 0;
    letter = '-';
    fill(word);
    EXPECT(sscanf_s("42 toolong x", "%d %s %c", &number, word, 5u, &letter, 1u) == 1, "one field");
    EXPECT(number == 42 && holds(word, "", 1, 5) && letter == '-', "%d \"%s\" %c", number, word, letter);

    // The count of fields assigned, or EOF when the input ends first.
    int a = 0, b = 0;
    EXPECT(sscanf_s("5", "%d,%d", &a, &b) == 1, "input ends after a field");
    EXPECT(sscanf_s("5;6", "%d,%d", &a, &b) == 1, "a character that does not match");
    EXPECT(sscanf_s("", "%d", &a) == EOF, "empty input");
    EXPECT(sscanf_s("   ", " x%d", &a) == EOF, "input ends in the matching text");
    EXPECT(sscanf_s("abc", "%d", &a) == 0, "not a number");
    EXPECT(sscanf_s("100%", "%d%%", &a) == 1 && a == 100, "%%%%");
    double real = 0;
    EXPECT(sscanf_s("1 2.5", "%d %lf", &a, &real) == 2 && real == 2.5, "int and double");

    // * reads without assigning, and takes no size.
    fill(word);
    EXPECT(sscanf_s("skip 7 ab", "%*s %d %s", &a, word, 3u) == 2 && a == 7, "%%*s: %d", a);
    EXPECT(holds(word, "ab", 3, 3), "%%*s then \"%s\"", word);
    EXPECT(sscanf_s("1", "%*d%d", &a) == 0, "a suppressed field, then the end");

    // %n counts the characters read so far, over the whole format.
    int count = -1;
    fill(word);
    EXPECT(sscanf_s("  ab 12", "%s %d%n", word, 3u, &a, &count) == 2 && count == 7, "%%n %d", count);

    // Wide characters: the size counts wchar_t.
    wchar_t wide[4] = {L'#', L'#', L'#', L'#'};
    EXPECT(sscanf_s("abc", "%ls", wide, 3u) == 0 && wide[0] == L'\0' && wide[3] == L'#', "%%ls");
    EXPECT(sscanf_s("abc", "%ls", wide, 4u) == 1 && wcscmp(wide, L"abc") == 0, "%%ls fits");
}

static void test_null_arguments(void)
{
    int a = 0;
    char word[room];
    errno = 0;
    EXPECT(sscanf_s(NULL, "%d", &a) == EOF && errno == EINVAL, "null string");
    errno = 0;
    EXPECT(sscanf_s("1", NULL) == EOF && errno == EINVAL, "null format");
    errno = 0;
    EXPECT(fscanf_s(NULL, "%d", &a) == EOF && errno == EINVAL, "null stream");
    errno = 0;
    EXPECT(sscanf_s("1", "%d", (int*)NULL) == EOF && errno == EINVAL, "null int pointer");
    errno = 0;
    EXPECT(sscanf_s("ab", "%s", (char*)NULL, 3u) == EOF && errno == EINVAL, "null array");
    fill(word);
    errno = 0;
    EXPECT(sscanf_s("1 ab", "%d %s %d", &a, word, 3u, (int*)NULL) == EOF && errno == EINVAL,
           "null pointer after two fields");
}

// ---------------------------------------------------------------------------
// Files, strings and lines

static void test_fopen_s(void)
{
    const char* name = "visual_studio_test.txt";
    FILE* file = stdout;
    EXPECT(fopen_s(&file, "no/such/folder/file.txt", "r") == ENOENT && file == NULL, "missing file");
    EXPECT(fopen_s(NULL, name, "w") == EINVAL, "null FILE**");
    file = stdout;
    EXPECT(fopen_s(&file, NULL, "w") == EINVAL && file == NULL, "null name");
    file = stdout;
    EXPECT(fopen_s(&file, name, NULL) == EINVAL && file == NULL, "null mode");

    // Visual Studio's "t" (text mode) is taken as well.
    EXPECT(fopen_s(&file, name, "wt") == 0 && file != NULL, "open to write");
    if (file != NULL) {
        fputs("Taro 21 170.5\n", file);
        fclose(file);
    }
    file = NULL;
    EXPECT(fopen_s(&file, name, "rt") == 0 && file != NULL, "open to read");
    if (file != NULL) {
        char who[room];
        int age = 0;
        double height = 0;
        fill(who);
        EXPECT(fscanf_s(file, "%s%d%lf", who, 5u, &age, &height) == 3, "read back");
        EXPECT(holds(who, "Taro", 5, 5) && age == 21 && height == 170.5, "%s %d %f", who, age, height);
        fclose(file);
    }
    remove(name);
}

struct copy_case {
    const char* dest;  // the array's string before (strcat_s)
    unsigned size;
    const char* src;
    size_t count;      // strncpy_s
    errno_t result;
    const char* after; // null: untouched
};

static void test_strcat_s(void)
{
    static const struct copy_case cases[] = {
        {"ab", 6, "cde", 0, 0, "abcde"},
        {"ab", 5, "cde", 0, ERANGE, ""},
        {"", 4, "abc", 0, 0, "abc"},
        {"ab", 6, NULL, 0, EINVAL, ""},
        {"ab", 0, "c", 0, EINVAL, NULL},
        // An array with no zero within its size.
        {"abc", 3, "x", 0, EINVAL, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const struct copy_case* t = &cases[i];
        char buffer[room];
        fill(buffer);
        size_t before = strlen(t->dest) + 1 < t->size ? strlen(t->dest) + 1 : t->size;
        memcpy(buffer, t->dest, before);
        errno_t result = strcat_s(buffer, t->size, t->src);
        EXPECT(result == t->result, "strcat_s(\"%s\", %u, \"%s\") returned %d", t->dest, t->size,
               t->src ? t->src : "NULL", result);
        int kept = t->after != NULL ? holds(buffer, t->after, strlen(t->after) + 1, t->size)
                                    : holds(buffer, t->dest, before, before);
        EXPECT(kept, "strcat_s(\"%s\", %u, ...): \"%.*s\"", t->dest, t->size, room, buffer);
    }
    char none[1] = {'#'};
    EXPECT(strcat_s(NULL, 5, "a") == EINVAL && none[0] == '#', "null array");
}

static void test_strncpy_s(void)
{
    static const struct copy_case cases[] = {
        {"", 10, "hello", 3, 0, "hel"},
        {"", 10, "hello", 10, 0, "hello"},
        {"", 6, "hello", 5, 0, "hello"},
        {"", 5, "hello", 5, ERANGE, ""},
        {"", 5, "hello", 4, 0, "hell"},
        {"", 5, "hello", _TRUNCATE, STRUNCATE, "hell"},
        {"", 6, "hello", _TRUNCATE, 0, "hello"},
        {"", 5, NULL, 3, EINVAL, ""},
        {"", 0, "a", 1, EINVAL, NULL},
        {"", 4, "abc", 0, 0, ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const struct copy_case* t = &cases[i];
        char buffer[room];
        fill(buffer);
        errno_t result = strncpy_s(buffer, t->size, t->src, t->count);
        EXPECT(result == t->result, "strncpy_s(%u, \"%s\", %zu) returned %d", t->size,
               t->src ? t->src : "NULL", t->count, result);
        int kept = t->after != NULL ? holds(buffer, t->after, strlen(t->after) + 1, t->size)
                                    : holds(buffer, NULL, 0, 0);
        EXPECT(kept, "strncpy_s(%u, \"%s\", %zu): \"%.*s\"", t->size, t->src ? t->src : "NULL",
               t->count, room, buffer);
    }
    EXPECT(strncpy_s(NULL, 5, "a", 1) == EINVAL, "null array");
}

static void test_strcpy_s(void)
{
    // The course's own strcpy_s, even with its header included again.
    char buffer[room];
    fill(buffer);
    EXPECT(strcpy_s(buffer, 4, "abc") == 0 && holds(buffer, "abc", 4, 4), "fits");
    fill(buffer);
    EXPECT(strcpy_s(buffer, 3, "abc") == ERANGE && holds(buffer, "", 1, 3), "too long");
}

static void test_sprintf_s(void)
{
    char buffer[room];
    fill(buffer);
    EXPECT(sprintf_s(buffer, 8, "%d-%s", 12, "abcd") == 7 && holds(buffer, "12-abcd", 8, 8), "fits");
    fill(buffer);
    EXPECT(sprintf_s(buffer, 7, "%d-%s", 12, "abcd") == -1 && holds(buffer, "", 1, 7), "one too long");
    fill(buffer);
    errno = 0;
    EXPECT(sprintf_s(buffer, 0, "%d", 1) == -1 && holds(buffer, NULL, 0, 0), "size 0");
    EXPECT(sprintf_s(NULL, 5, "%d", 1) == -1, "null array");
}

static void test_gets_s(void)
{
    char buffer[room];
    feed_stdin("line one\nabcde\nabcd\nlast");
    fill(buffer);
    EXPECT(gets_s(buffer, 10) == buffer && holds(buffer, "line one", 9, 10), "a line");
    // Too long: empty, and the rest of that line goes.
    fill(buffer);
    EXPECT(gets_s(buffer, 5) == NULL && holds(buffer, "", 1, 5), "too long: \"%.*s\"", room, buffer);
    fill(buffer);
    EXPECT(gets_s(buffer, 5) == buffer && holds(buffer, "abcd", 5, 5), "fits exactly");
    fill(buffer);
    EXPECT(gets_s(buffer, 5) == buffer && holds(buffer, "last", 5, 5), "a last line with no newline");
    fill(buffer);
    EXPECT(gets_s(buffer, 5) == NULL && buffer[0] == '\0', "end of input");
    feed_stdin("abc\nnext\n");
    EXPECT(gets_s(NULL, 5) == NULL, "null array");
    fill(buffer);
    EXPECT(gets_s(buffer, 10) != NULL && holds(buffer, "next", 5, 10), "the line after a null array");
}

#ifdef __cplusplus
// Visual Studio's C++ forms that take the size from the array.
static void test_array_forms(void)
{
    char small[4];
    EXPECT(strcpy_s(small, "abc") == 0 && strcmp(small, "abc") == 0, "strcpy_s(array, text)");
    EXPECT(strcpy_s(small, "abcd") == ERANGE && small[0] == '\0', "strcpy_s(array, too long)");
    strcpy_s(small, "ab");
    EXPECT(strcat_s(small, "c") == 0 && strcmp(small, "abc") == 0, "strcat_s(array, text)");
    EXPECT(strncpy_s(small, "abcdef", _TRUNCATE) == STRUNCATE && strcmp(small, "abc") == 0,
           "strncpy_s(array, text, _TRUNCATE)");
    EXPECT(sprintf_s(small, "%d", 123) == 3 && strcmp(small, "123") == 0, "sprintf_s(array, ...)");
    EXPECT(sprintf_s(small, "%d", 1234) == -1 && small[0] == '\0', "sprintf_s(array, too long)");
    feed_stdin("toolong\nok\n");
    EXPECT(gets_s(small) == NULL && gets_s(small) == small && strcmp(small, "ok") == 0,
           "gets_s(array)");
}
#endif

int main(void)
{
    test_text_conversions();
    test_mixed_formats();
    test_null_arguments();
    test_fopen_s();
    test_strcat_s();
    test_strncpy_s();
    test_strcpy_s();
    test_sprintf_s();
    test_gets_s();
#ifdef __cplusplus
    test_array_forms();
#endif
    if (failures > 0) {
        printf("%d failed\n", failures);
        return 1;
    }
    return 0;
}
