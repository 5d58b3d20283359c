#include "course_test.h"

namespace {

using course::Case;

// Fixed text, whatever is waiting on the keyboard.
const Case cases[] = {
    {"two-line-message", "no input", "", "C言語は\n楽しい！\n"},
    {"two-line-message", "input left unread", "123\nabc\n", "C言語は\n楽しい！\n"},
    {"morning-greeting", "no input", "", "おはよう\n"},
    {"morning-greeting", "input left unread", "123\nabc\n", "おはよう\n"},
};

class Chapter2 : public testing::TestWithParam<Case> {};

TEST_P(Chapter2, PrintsExactly)
{
    course::expect_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, Chapter2, testing::ValuesIn(cases),
                         course::case_name<Case>);

}  // namespace
