// take_page: the memory at a fixed address, for this program alone.
//
//     void* take_page(void* address);
//     void release_page(void* page);
//
// take_page asks the system for the memory page that holds address,
// readable and writable, and returns it; an int stored at address (an
// address that is a multiple of 4) lies wholly inside it.  It takes the
// page only where nothing lives yet: when the place is in use, or the
// system puts the page anywhere else, it returns NULL and the program owns
// nothing there.  It never takes memory away from what is already there.
// release_page gives a page that take_page returned back to the system.
//
// Each system has its own call for this, and only this header tells them
// apart: Windows reserves and commits at the address (VirtualAlloc), the
// other systems map a page there (mmap).
#ifndef TAKE_PAGE_H_
#define TAKE_PAGE_H_

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32

// The two functions of the Windows kernel in use here, declared as
// <windows.h> declares them, so that its thousands of names stay out of
// the program.
#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) void* __stdcall VirtualAlloc(void* address, size_t size,
                                                   unsigned long type, unsigned long protect);
__declspec(dllimport) int __stdcall VirtualFree(void* address, size_t size, unsigned long type);
#ifdef __cplusplus
}
#endif

static inline void* take_page(void* address)
{
    // MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE.  Reserving at a given
    // address fails when any of that region is in use already; on success
    // the result is the start of the region, which holds address.
    return VirtualAlloc(address, 1, 0x1000 | 0x2000, 0x04);
}

static inline void release_page(void* page)
{
    VirtualFree(page, 0, 0x8000);  // MEM_RELEASE: the whole region
}

#else

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

static inline void* take_page(void* address)
{
    size_t size = (size_t)sysconf(_SC_PAGESIZE);
    void* page = (void*)((uintptr_t)address & ~(uintptr_t)(size - 1));
    int flags = MAP_PRIVATE;
#ifdef MAP_FIXED_NOREPLACE
    flags |= MAP_FIXED_NOREPLACE;  // Linux: fail where the page is in use
#endif
    // A private mapping of /dev/zero is a fresh page of zero bytes, on
    // every POSIX system.
    int zero = open("/dev/zero", O_RDWR);
    if (zero == -1) {
        return NULL;
    }
    void* got = mmap(page, size, PROT_READ | PROT_WRITE, flags, zero, 0);
    close(zero);
    if (got == MAP_FAILED) {
        return NULL;
    }
    if (got != page) {
        // Without that flag the address is only a wish: the system put the
        // page elsewhere because something already lives there.
        munmap(got, size);
        return NULL;
    }
    return page;
}

static inline void release_page(void* page)
{
    munmap(page, (size_t)sysconf(_SC_PAGESIZE));
}

#endif

#endif
