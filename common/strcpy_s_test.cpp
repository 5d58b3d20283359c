// The bounded copy: what it stores, what it returns, and that nothing past
// the given size changes.
#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <string>

#include "strcpy_s.h"

namespace {

// A destination of 8 bytes inside guard bytes, all of them marked, so a
// write past the size or before the start shows.
struct Guarded {
    static const size_t size = 8;
    char bytes[4 + size + 4];

    Guarded() { memset(bytes, '#', sizeof bytes); }
    char* dest() { return bytes + 4; }
    // The marks around the destination are all still in place.
    bool untouched_outside(size_t given) const
    {
        for (size_t i = 0; i < sizeof bytes; i++) {
            bool inside = i >= 4 && i < 4 + given;
            if (!inside && bytes[i] != '#') {
                return false;
            }
        }
        return true;
    }
};

TEST(StrcpyS, CopiesAStringThatFits)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), Guarded::size, "vorn"), 0);
    EXPECT_STREQ(g.dest(), "vorn");
    // Only the string and its terminator are written.
    EXPECT_EQ(std::string(g.dest() + 5, 3), "###");
    EXPECT_TRUE(g.untouched_outside(Guarded::size));
}

TEST(StrcpyS, CopiesAStringThatFillsTheWholeSize)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), Guarded::size, "HAL9000"), 0);
    EXPECT_STREQ(g.dest(), "HAL9000");
    EXPECT_TRUE(g.untouched_outside(Guarded::size));
}

TEST(StrcpyS, CopiesTheEmptyString)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), 1, ""), 0);
    EXPECT_EQ(g.dest()[0], '\0');
    EXPECT_TRUE(g.untouched_outside(1));
}

TEST(StrcpyS, StoresAnEmptyStringWhenTheSourceIsOneByteTooLong)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), Guarded::size, "HAL90000"), ERANGE);
    EXPECT_EQ(g.dest()[0], '\0');
    EXPECT_TRUE(g.untouched_outside(Guarded::size));
}

TEST(StrcpyS, StoresAnEmptyStringWhenTheSourceIsFarTooLong)
{
    Guarded g;
    const char* japanese = "空気清浄機";  // 15 bytes
    EXPECT_EQ(strcpy_s(g.dest(), Guarded::size, japanese), ERANGE);
    EXPECT_EQ(g.dest()[0], '\0');
    EXPECT_TRUE(g.untouched_outside(Guarded::size));
}

TEST(StrcpyS, ReadsTheSourceNoFurtherThanTheSize)
{
    // A source without a terminator within the size: only size bytes of it
    // may be read (the sanitizer build reports a read past the array).
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), sizeof unterminated, unterminated), ERANGE);
    EXPECT_EQ(g.dest()[0], '\0');
}

TEST(StrcpyS, WritesNothingWhenTheSizeIsZero)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), 0, "vorn"), EINVAL);
    EXPECT_TRUE(g.untouched_outside(0));
}

TEST(StrcpyS, RefusesANullDestination)
{
    EXPECT_EQ(strcpy_s(nullptr, 100, "vorn"), EINVAL);
    EXPECT_EQ(strcpy_s(nullptr, 0, "vorn"), EINVAL);
}

TEST(StrcpyS, StoresAnEmptyStringForANullSource)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), Guarded::size, nullptr), EINVAL);
    EXPECT_EQ(g.dest()[0], '\0');
    EXPECT_TRUE(g.untouched_outside(1));
}

TEST(StrcpyS, WritesNothingForANullSourceAndSizeZero)
{
    Guarded g;
    EXPECT_EQ(strcpy_s(g.dest(), 0, nullptr), EINVAL);
    EXPECT_TRUE(g.untouched_outside(0));
}

}  // namespace
