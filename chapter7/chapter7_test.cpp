#include "course_test.h"

namespace {

using course::Case;

// Increment and decrement as statements and inside an expression, and the
// size of a character array in bytes.
const Case operator_cases[] = {
    {"increment-decrement", "two steps each way", "",
     "a=1 b=9\n"
     "a=2 b=8\n"},
    {"prefix-increment", "new value assigned", "", "n=1 / a=1\n"},
    {"postfix-increment", "old value assigned", "", "n=0 / a=1\n"},
    // The array size counts the zero byte; the output ends without a newline.
    {"string-byte-size", "sixteen bytes", "", "「こんにちは」は16バイトです"},
};

COURSE_TESTS(Operators, Chapter7Operators, PrintsExactly, operator_cases);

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

COURSE_TESTS(BitPatterns, Chapter7, PrintsExactly, cases);

}  // namespace
