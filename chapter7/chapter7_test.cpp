#include "course_test.h"

namespace {

using course::Case;

const Case cases[] = {
    {"bit-pattern-trio", "shift left then right", "",
     "a=0000 1111\n"
     "b=1111 0000\n"
     "c=0000 1111\n"},
    {"bit-shift-display", "shift in place", "",
     "a=0000 1111\n"
     "a=1111 0000\n"},
    {"bitwise-operator-table", "and or xor complement", "",
     "a\t= 0010 1101\n"
     "b\t= 1101 1100\n"
     "a&b\t= 0000 1100\n"
     "a|b\t= 1111 1101\n"
     "a^b\t= 1111 0001\n"
     "~a\t= 1101 0010\n"},
    {"bit-mask-test", "mask value then set bit", "",
     "data=1101 1100\n"
     "4\n"
     "data=1101 1110\n"},
    {"bit-flip-before-after", "low four bits inverted", "",
     "実行前=1100 1101\n"
     "実行後=1100 0010\n"},
};

class Chapter7 : public testing::TestWithParam<Case> {};

TEST_P(Chapter7, PrintsExactly)
{
    course::expect_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BitPatterns, Chapter7, testing::ValuesIn(cases),
                         course::case_name<Case>);

}  // namespace
