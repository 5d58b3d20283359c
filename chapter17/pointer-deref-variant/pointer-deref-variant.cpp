#include <stdio.h>
#include "_support_io_.h"
#include "take_page.h"

int main(void)
{
    int* iptr = (int*)0x61FE44;

    // 0x61FE44 is just a number: nothing of this program lives there unless
    // we ask for it.  Take the memory page that holds it (only if that page
    // is free) before storing anything through the pointer.
    void* page = take_page(iptr);
    if (page == NULL) {
        printf("アドレス=%p\n", (void*)iptr);
        fprintf(stderr, "★このアドレスのメモリを確保できません\n");
        return 1;
    }

    *iptr = 999;
    printf("アドレス=%p\n", (void*)iptr);
    printf("値　　　=%d\n", *iptr);
    release_page(page);
    return 0;
}
