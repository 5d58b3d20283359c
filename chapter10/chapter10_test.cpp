#include "course_test.h"

#include <string>

namespace {

using course::Case;
using course::Dialogue;

// Loops that read until the end of input.  A token that is not a number
// ends them in the same way, after everything read before it is printed.
const Case end_of_input_cases[] = {
    {"echo-until-end", "zero is echoed too", "5 0 -3",
     "5を入力しました\n"
     "0を入力しました\n"
     "-3を入力しました\n"},
    {"echo-until-end", "one per line", "1\n2\n",
     "1を入力しました\n"
     "2を入力しました\n"},
    {"echo-until-end", "end of input at once", "", ""},
    {"echo-until-end", "not a number at once", "abc\n", ""},
    {"echo-until-end", "not a number after one", "4 x 5\n", "4を入力しました\n"},

    {"prompted-echo-loop", "last prompt stays", "7\n",
     "int>7を入力しました\n"
     "int>"},
    {"prompted-echo-loop", "end of input at once", "", "int>"},
    {"prompted-echo-loop", "not a number at once", "abc\n", "int>"},
    {"prompted-echo-loop", "not a number after one", "1 x 2\n",
     "int>1を入力しました\n"
     "int>"},

    {"count-and-total", "three numbers", "3 5 7", "件数=3\n合計=15\n"},
    {"count-and-total", "end of input at once", "", "件数=0\n合計=0\n"},
    {"count-and-total", "not a number at once", "abc\n", "件数=0\n合計=0\n"},
    {"count-and-total", "not a number after two", "3 5 x 7\n", "件数=2\n合計=8\n"},
    {"count-and-total", "negative and zero", "-4\n0\n1\n", "件数=3\n合計=-3\n"},
    // Past the range of int the total wraps around.
    {"count-and-total", "wraps past the largest int", "2147483647 1",
     "件数=2\n合計=-2147483648\n"},
    {"count-and-total", "wraps past the smallest int", "-2147483648 -1",
     "件数=2\n合計=2147483647\n"},

    {"sum-of-inputs", "zero is summed too", "1 0 2", "合計=  3.000\n"},
    {"sum-of-inputs", "decimals", "1.5 2.5", "合計=  4.000\n"},
    {"sum-of-inputs", "over several lines", "1.5\n\n 2\t3\n", "合計=  6.500\n"},
    {"sum-of-inputs", "field grows", "1234.5678", "合計=1234.568\n"},
    {"sum-of-inputs", "negative", "-1.25\n", "合計= -1.250\n"},
    {"sum-of-inputs", "end of input at once", "", "合計=  0.000\n"},
    {"sum-of-inputs", "not a number at once", "abc\n", "合計=  0.000\n"},
    {"sum-of-inputs", "not a number after two", "1.5\n2 x 4\n", "合計=  3.500\n"},
};

COURSE_TESTS(InputLoops, Chapter10EndOfInput, PrintsExactly, end_of_input_cases);

// One number per line, the first on the line, until a line gives 0 or the
// input ends.  A line without a number counts the previous number again.
std::string long_line()
{
    // 1999 bytes fill the buffer, so the 5 comes with the next read.
    return "1" + std::string(1998, ' ') + "5\n0\n";
}

const Case line_cases[] = {
    {"sum-average-of-inputs", "ends at zero", "1.5\n2.5\n0\n",
     "合計=  4.000\n平均=  2.000\n"},
    {"sum-average-of-inputs", "first number of a line", "10 20\n0\n",
     "合計= 10.000\n平均= 10.000\n"},
    {"sum-average-of-inputs", "empty line counts again", "3\n\n0\n",
     "合計=  6.000\n平均=  3.000\n"},
    {"sum-average-of-inputs", "word counts again", "3\nabc\n0\n",
     "合計=  6.000\n平均=  3.000\n"},
    {"sum-average-of-inputs", "blanks before the number", "  4.5 abc\n0\n",
     "合計=  4.500\n平均=  4.500\n"},
    {"sum-average-of-inputs", "lines after zero unread", "2\n0\n7\n",
     "合計=  2.000\n平均=  2.000\n"},
    {"sum-average-of-inputs", "minus zero ends too", "4\n-0\n",
     "合計=  4.000\n平均=  4.000\n"},
    {"sum-average-of-inputs", "field grows", "1234.5678\n0\n",
     "合計=1234.568\n平均=1234.568\n"},
    {"sum-average-of-inputs", "end of input is the zero", "3\n5\n",
     "合計=  8.000\n平均=  4.000\n"},
    {"sum-average-of-inputs", "end of input without newline", "3\n5",
     "合計=  8.000\n平均=  4.000\n"},
    {"sum-average-of-inputs", "long line in two reads", long_line(),
     "合計=  6.000\n平均=  3.000\n"},
};

COURSE_TESTS(LineInput, Chapter10Lines, PrintsExactly, line_cases);

// Nothing summed: the average is 0 / 0, printed in the not-a-number form
// of the C library, with or without its sign.
struct NoNumbers {
    std::string label;
    std::string input;
    std::string program = "sum-average-of-inputs";
};

const NoNumbers no_numbers[] = {
    {"zero first", "0\n5\n"},
    {"minus zero first", "-0\n"},
    {"end of input at once", ""},
    {"not a number first", "abc\n5\n"},
    {"empty line first", "\n5\n"},
};

void average_is_not_a_number(const NoNumbers& row)
{
    course::Result result = course::run(row.program, row.input);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out == "合計=  0.000\n平均=   -nan\n" ||
                result.out == "合計=  0.000\n平均=    nan\n")
        << result.out;
}

COURSE_BAD_INPUT_TESTS(BadInputLineInput, Chapter10NoNumbers, AverageIsNotANumber, no_numbers,
                       average_is_not_a_number);

TEST(Chapter10Banner, DoWhileRunsOnce)
{
    course::expect_case(Case{"do-while-banner", "once", "", "**do-while**\n"});
}

// Each prompt is visible before the program waits; the 0 line ends the
// list while the keyboard is still open.
const Dialogue dialogues[] = {
    {"prompted-echo-loop", "prompt before every read",
     {{"int>", "7\n"}, {"int>", "-3\n"}, {"int>", ""}},
     "int>7を入力しました\nint>-3を入力しました\nint>"},
    {"sum-average-of-inputs", "zero ends without end of input",
     {{"", "1.5\n2.5\n0\n"}, {"平均=  2.000\n", ""}},
     "合計=  4.000\n平均=  2.000\n"},
};

COURSE_TESTS(Keyboard, Chapter10Dialogue, PrintsExactly, dialogues);

}  // namespace
