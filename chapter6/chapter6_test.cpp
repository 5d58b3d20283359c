#include "course_test.h"

namespace {

using course::Case;
using course::Dialogue;

// The automatic base of %i: octal after a leading 0, hexadecimal after 0x.
// Whatever does not convert leaves the starting value 0.
const Case echo_cases[] = {
    {"int-input-echo", "decimal", "123\n", "int>値=123\n"},
    {"int-input-echo", "leading zero is octal", "010\n", "int>値=8\n"},
    {"int-input-echo", "0x is hexadecimal", "0x1A\n", "int>値=26\n"},
    {"int-input-echo", "0X and small digits", "0X1a\n", "int>値=26\n"},
    {"int-input-echo", "minus", "-5\n", "int>値=-5\n"},
    {"int-input-echo", "plus", "+7\n", "int>値=7\n"},
    {"int-input-echo", "negative hexadecimal", "-0x10\n", "int>値=-16\n"},
    {"int-input-echo", "8 is no octal digit", "08\n", "int>値=0\n"},
    {"int-input-echo", "stops at a letter", "12abc\n", "int>値=12\n"},
    {"int-input-echo", "leading blanks", "  42\n", "int>値=42\n"},
    {"int-input-echo", "number on a later line", "\n\t\n 9\n", "int>値=9\n"},
    {"int-input-echo", "no newline after the number", "17", "int>値=17\n"},
    {"int-input-echo", "not a number", "abc\n", "int>値=0\n"},
    {"int-input-echo", "end of input at once", "", "int>値=0\n"},
};

// Fixed output: every blank and digit counts.
const Case format_cases[] = {
    {"int-double-formats", "plain and in a field", "",
     "12345\n"
     "  12345\n"
     "12.345000\n"
     " 12.345\n"},
    {"type-width-formats", "limits with their length modifiers", "",
     "s  = 32767\n"
     "u  = 4294967295\n"
     "ll = 9223372036854775807\n"
     "ld = 123.456780\n"},
};

COURSE_TESTS(Input, Chapter6Echo, PrintsExactly, echo_cases);

COURSE_TESTS(Formats, Chapter6Formats, PrintsExactly, format_cases);

// The prompt is on the screen before the program waits for the number.
TEST(Chapter6Dialogue, IntInputEchoPromptsFirst)
{
    course::expect_dialogue(Dialogue{"int-input-echo", "prompt", {{"int>", "0x1A\n"}},
                                     "int>値=26\n"});
}

}  // namespace
