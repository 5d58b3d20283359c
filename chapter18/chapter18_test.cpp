#include "course_test.h"


#include <string>
#include <vector>

namespace {

using course::Case;
using course::Dialogue;

// Programs whose every byte is fixed.
const Case fixed_cases[] = {
    {"array-and-pointer-string", "array then pointer", "", "Hello\nHello\n"},
    {"greeting-pointer-table", "three greetings", "",
     "おはよう\n"
     "こんにちは\n"
     "こんばんは\n"},
    {"weekday-table", "seven names on one line", "",
     "月曜日  火曜日  水曜日  木曜日  金曜日  土曜日  日曜日  "},
    {"era-name-table", "five names on one line", "", "明治  大正  昭和  平成  令和  "},
    {"filled-double-array", "first ten of a thousand", "",
     "  1.0  1.0  1.0  1.0  1.0  1.0  1.0  1.0  1.0  1.0"},
    {"global-local-shadow", "local hides global", "", "n=20\n"},
};

COURSE_TESTS(Fixed, Chapter18, PrintsExactly, fixed_cases);

// dynamic-int-array prints only its prompt.  A count it cannot allocate ends
// it with status 1 and no message: a negative count becomes a request for
// almost the whole address range.  No number at all leaves the count 0.
const Case heap_cases[] = {
    {"dynamic-int-array", "five elements", "5\n", "データ数>"},
    {"dynamic-int-array", "many elements", "100000\n", "データ数>"},
    {"dynamic-int-array", "zero elements", "0\n", "データ数>"},
    {"dynamic-int-array", "minus one refused", "-1\n", "データ数>", "", 1},
    {"dynamic-int-array", "smallest int refused", "-2147483648\n", "データ数>", "", 1},
    {"dynamic-int-array", "not a number", "abc\n", "データ数>"},
    {"dynamic-int-array", "end of input", "", "データ数>"},
};

void allocates_or_ends_with_status1(const Case& c)
{
    course::Result result = course::run(c.program, c.input);
    result.err = course::without_sanitizer_warning(result.err);
    course::expect_result(result, c.out, c.err, c.status);
}

COURSE_TESTS(Heap, Chapter18Heap, AllocatesOrEndsWithStatus1, heap_cases,
             allocates_or_ends_with_status1);

const Dialogue dialogues[] = {
    {"dynamic-int-array", "count", {{"データ数>", "5\n"}}, "データ数>"},
};

COURSE_TESTS(Prompts, Chapter18Dialogue, PromptsBeforeReading, dialogues);

// The addresses of the two literals depend on the build; they must be two
// different addresses.
TEST(StringPointerReassign, PointsToAnotherLiteral)
{
    course::Result result = course::run("string-pointer-reassign");
    std::vector<std::string> addresses;
    result.out = course::mask_addresses(result.out, addresses);
    course::expect_result(result,
                          "<address> --- Hello\n"
                          "<address> --- Goodbye\n");
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_NE(addresses[0], addresses[1]);
}

}  // namespace
