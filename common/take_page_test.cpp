// take_page: it takes a free page at the address asked for, and never a page
// that something already uses.  Built twice: once as it is on Linux, and once
// without MAP_FIXED_NOREPLACE, as on systems where the address is only a
// hint to mmap and a page put elsewhere must be given back.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#ifdef ADDRESS_AS_HINT
#undef MAP_FIXED_NOREPLACE
#endif
#include "take_page.h"

namespace {

const size_t page_size = (size_t)sysconf(_SC_PAGESIZE);

// The number of mappings the process holds.
int mappings()
{
    FILE* maps = fopen("/proc/self/maps", "r");
    int lines = 0;
    for (int c; (c = fgetc(maps)) != EOF;) {
        lines += c == '\n';
    }
    fclose(maps);
    return lines;
}

TEST(TakePage, TakesTheFreePageThatHoldsTheAddress)
{
    // A place that is free: a page the system chose, handed back.
    void* place = mmap(nullptr, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(place, MAP_FAILED);
    munmap(place, page_size);
    int* iptr = (int*)((char*)place + 0x44);

    void* page = take_page(iptr);
    ASSERT_EQ(page, place);
    EXPECT_EQ(*iptr, 0);
    *iptr = 999;
    EXPECT_EQ(*iptr, 999);
    release_page(page);

    // Given back: the place can be taken again.
    page = take_page(iptr);
    EXPECT_EQ(page, place);
    release_page(page);
}

TEST(TakePage, LeavesAPageInUseAsItIs)
{
    void* used = mmap(nullptr, page_size, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(used, MAP_FAILED);
    int* iptr = (int*)((char*)used + 0x44);
    *iptr = 123;
    int before = mappings();

    EXPECT_EQ(take_page(iptr), nullptr);
    EXPECT_EQ(*iptr, 123);
    // No page is left behind anywhere else either.
    EXPECT_EQ(mappings(), before);
    munmap(used, page_size);
}

}  // namespace
