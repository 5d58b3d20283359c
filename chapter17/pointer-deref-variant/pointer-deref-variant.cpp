#include <stdio.h>
#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>
#include "_support_io_.h"

int main(void)
{
    int* iptr = (int*)0x61FE44;

    // 0x61FE44 is just a number: nothing of this program lives there unless
    // we ask for it.  Take the memory page that holds it (only if that page
    // is free) before storing anything through the pointer.
    size_t page_size = (size_t)sysconf(_SC_PAGESIZE);
    void* page = (void*)((uintptr_t)iptr & ~(uintptr_t)(page_size - 1));
    void* got = mmap(page, page_size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got != page) {
        if (got != MAP_FAILED) {
            munmap(got, page_size);  // an old kernel put it somewhere else
        }
        printf("アドレス=%p\n", (void*)iptr);
        fprintf(stderr, "★このアドレスのメモリを確保できません\n");
        return 1;
    }

    *iptr = 999;
    printf("アドレス=%p\n", (void*)iptr);
    printf("値　　　=%d\n", *iptr);
    munmap(page, page_size);
    return 0;
}
