// A malloc that runs out of memory on purpose, for the tests: preloaded
// (LD_PRELOAD) into a program, it lets the C library serve the first
// COURSE_MALLOC_LEFT requests (none when the variable is unset) and returns
// NULL for every later one.  calloc counts as a request too: a compiler may
// turn a malloc whose memory is then zeroed into a calloc.  free and realloc
// stay the C library's.
#include <stddef.h>

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
char* getenv(const char* name) noexcept;
}

namespace {

long served = 0;

bool may_serve()
{
    const char* text = getenv("COURSE_MALLOC_LEFT");
    long left = 0;
    while (text != nullptr && *text >= '0' && *text <= '9') {
        left = left * 10 + (*text - '0');
        text++;
    }
    if (served >= left) {
        return false;
    }
    served++;
    return true;
}

}  // namespace

extern "C" void* malloc(size_t size) noexcept
{
    return may_serve() ? __libc_malloc(size) : nullptr;
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    return may_serve() ? __libc_calloc(count, size) : nullptr;
}
