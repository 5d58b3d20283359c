// Preloaded by course-contain into the command it runs (a dynamically
// linked one: a static program has no place to preload into), this notes
// what the containment refused the program, for its report: one line per
// refusal on the descriptor COURSE_NOTES_FD.
//   write PATH        a file or folder could not be written (EACCES, EPERM)
//   network           a socket could not be made
//   limit processes   a new process could not be started (EAGAIN)
//   limit memory      malloc could not have memory for the address-space
//                     limit (a sanitized program has a malloc of its own)
// Each function does what the C library's does and returns what it
// returned: the program sees no difference.
//
// It must not bring in the C++ library, whose start-up calls malloc too.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* pointer, size_t size) noexcept;
}

namespace {

int notes_fd()
{
    static int fd = -2;
    if (fd == -2) {
        const char* text = getenv("COURSE_NOTES_FD");
        fd = text != nullptr ? atoi(text) : -1;
    }
    return fd;
}

// Writes the note WHAT, with PATH after it if given (made whole from the
// working folder when relative).  errno is left as the failure set it.
// A program that fails again and again in a loop is noted a few times only.
void note(const char* what, const char* path = nullptr)
{
    static int notes = 0;
    int saved = errno;
    int fd = notes_fd();
    if (fd >= 0 && notes++ < 16) {
        char line[4096 + 64] = "";
        size_t used = 0;
        auto add = [&](const char* text) {
            size_t length = strnlen(text, sizeof line - used - 2);
            memcpy(line + used, text, length);
            used += length;
        };
        add(what);
        if (path != nullptr) {
            add(" ");
            char cwd[4096];
            if (path[0] != '/' && getcwd(cwd, sizeof cwd) != nullptr) {
                add(cwd);
                add("/");
            }
            add(path);
        }
        line[used++] = '\n';
        ssize_t put = write(fd, line, used);
        (void)put;
    }
    errno = saved;
}

// Whether a request for SIZE bytes failed for the address-space limit
// rather than for being more than any machine has.
bool over_limit(size_t size)
{
    rlimit limit;
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size < limit.rlim_cur;
}

bool refused()
{
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

bool for_writing(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool for_writing(const char* mode)
{
    return mode != nullptr && (strchr(mode, 'w') != nullptr || strchr(mode, 'a') != nullptr ||
                               strchr(mode, '+') != nullptr);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int after_open(int fd, const char* path, int flags)
{
    if (fd < 0 && for_writing(flags) && refused()) {
        note("write", path);
    }
    return fd;
}

FILE* after_fopen(FILE* file, const char* path, const char* mode)
{
    if (file == nullptr && for_writing(mode) && refused()) {
        note("write", path);
    }
    return file;
}

int after_change(int result, const char* path)
{
    if (result != 0 && refused()) {
        note("write", path);
    }
    return result;
}

mode_t mode_of(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

#define OPEN(name)                                                                      \
    int name(const char* path, int flags, ...)                                          \
    {                                                                                   \
        va_list arguments;                                                              \
        va_start(arguments, flags);                                                     \
        mode_t mode = mode_of(flags, arguments);                                        \
        va_end(arguments);                                                              \
        static auto real = next<int (*)(const char*, int, ...)>(#name);                 \
        return after_open(real(path, flags, mode), path, flags);                        \
    }
OPEN(open)
OPEN(open64)

#define OPENAT(name)                                                                    \
    int name(int dir, const char* path, int flags, ...)                                 \
    {                                                                                   \
        va_list arguments;                                                              \
        va_start(arguments, flags);                                                     \
        mode_t mode = mode_of(flags, arguments);                                        \
        va_end(arguments);                                                              \
        static auto real = next<int (*)(int, const char*, int, ...)>(#name);            \
        return after_open(real(dir, path, flags, mode), path, flags);                   \
    }
OPENAT(openat)
OPENAT(openat64)

#define CREAT(name)                                                                     \
    int name(const char* path, mode_t mode)                                             \
    {                                                                                   \
        static auto real = next<int (*)(const char*, mode_t)>(#name);                   \
        return after_open(real(path, mode), path, O_WRONLY | O_CREAT);                  \
    }
CREAT(creat)
CREAT(creat64)

#define FOPEN(name)                                                                     \
    FILE* name(const char* path, const char* mode)                                      \
    {                                                                                   \
        static auto real = next<FILE* (*)(const char*, const char*)>(#name);            \
        return after_fopen(real(path, mode), path, mode);                               \
    }
FOPEN(fopen)
FOPEN(fopen64)

#define FREOPEN(name)                                                                   \
    FILE* name(const char* path, const char* mode, FILE* stream)                        \
    {                                                                                   \
        static auto real = next<FILE* (*)(const char*, const char*, FILE*)>(#name);     \
        return after_fopen(real(path, mode, stream), path, mode);                       \
    }
FREOPEN(freopen)
FREOPEN(freopen64)

int mkdir(const char* path, mode_t mode)
{
    static auto real = next<int (*)(const char*, mode_t)>("mkdir");
    return after_change(real(path, mode), path);
}

int unlink(const char* path)
{
    static auto real = next<int (*)(const char*)>("unlink");
    return after_change(real(path), path);
}

int remove(const char* path)
{
    static auto real = next<int (*)(const char*)>("remove");
    return after_change(real(path), path);
}

int rename(const char* from, const char* to)
{
    static auto real = next<int (*)(const char*, const char*)>("rename");
    return after_change(real(from, to), to);
}

int socket(int domain, int type, int protocol)
{
    static auto real = next<int (*)(int, int, int)>("socket");
    int fd = real(domain, type, protocol);
    if (fd < 0 && refused()) {
        note("network");
    }
    return fd;
}

pid_t fork()
{
    static auto real = next<pid_t (*)()>("fork");
    pid_t pid = real();
    if (pid < 0 && errno == EAGAIN) {
        note("limit processes");
    }
    return pid;
}

void* malloc(size_t size) noexcept
{
    void* memory = __libc_malloc(size);
    if (memory == nullptr && size > 0 && over_limit(size)) {
        note("limit memory");
    }
    return memory;
}

void* calloc(size_t count, size_t size) noexcept
{
    void* memory = __libc_calloc(count, size);
    if (memory == nullptr && count > 0 && size > 0 && size <= SIZE_MAX / count &&
        over_limit(count * size)) {
        note("limit memory");
    }
    return memory;
}

void* realloc(void* pointer, size_t size) noexcept
{
    void* memory = __libc_realloc(pointer, size);
    if (memory == nullptr && size > 0 && over_limit(size)) {
        note("limit memory");
    }
    return memory;
}

}  // extern "C"
