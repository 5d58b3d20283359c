#include "course_test.h"

#include "number-sequence-module/myapp.h"

namespace {

using course::Case;
using course::Dialogue;

// Programs whose every byte is fixed.
const Case fixed_cases[] = {
    {"max-of-three-macro", "largest of three", "", "答え=13"},
    {"two-file-calls", "calls across files", "",
     "-- main\n"
     "-- sub1\n"
     "-- sub2\n"},
    {"global-across-functions", "both functions set the global", "",
     "main -- n=10\n"
     "sub  -- n=20\n"},
    {"static-local-counter", "count kept between calls", "", "1  2  3  "},
    {"split-average", "average of five", "", "平均値= 1.840"},
    {"number-sequence-module", "wraps after 5 and restarts at 7", "",
     "1 2 3 4 5 1 2 1 2 3 "},
};

// Radius squared times 3.14, in seven places with three decimals.  No number
// leaves the radius 0.
const Case circle_cases[] = {
    {"circle-area-macro", "radius 2", "2\n", "半径>円の面積 =  12.560"},
    {"circle-area-macro", "radius 1", "1\n", "半径>円の面積 =   3.140"},
    {"circle-area-macro", "radius 10", "10\n", "半径>円の面積 = 314.000"},
    {"circle-area-macro", "radius 0 5", "0.5\n", "半径>円の面積 =   0.785"},
    {"circle-area-macro", "not a number", "abc\n", "半径>円の面積 =   0.000"},
    {"circle-area-macro", "end of input", "", "半径>円の面積 =   0.000"},
};

// Ten percent added, shown as a whole number in five places; an amount
// exactly halfway goes to the even whole number.  No number leaves 0.
const Case tax_cases[] = {
    {"tax-included-price", "1000", "1000\n", "金額>支払い額= 1100"},
    {"tax-included-price", "980", "980\n", "金額>支払い額= 1078"},
    {"tax-included-price", "123 rounds down", "123\n", "金額>支払い額=  135"},
    {"tax-included-price", "0", "0\n", "金額>支払い額=    0"},
    {"tax-included-price", "16 5 to even", "15\n", "金額>支払い額=   16"},
    {"tax-included-price", "115 5 to even", "105\n", "金額>支払い額=  116"},
    {"tax-included-price", "not a number", "abc\n", "金額>支払い額=    0"},
    {"tax-included-price", "end of input", "", "金額>支払い額=    0"},
};

COURSE_TESTS(Fixed, Chapter19, PrintsExactly, fixed_cases);
COURSE_TESTS(CircleArea, Chapter19, PrintsExactly, circle_cases);
COURSE_TESTS(TaxIncluded, Chapter19, PrintsExactly, tax_cases);

const Dialogue dialogues[] = {
    {"circle-area-macro", "radius", {{"半径>", "2\n"}}, "半径>円の面積 =  12.560"},
    {"tax-included-price", "amount", {{"金額>", "1000\n"}}, "金額>支払い額= 1100"},
};

COURSE_TESTS(Prompts, Chapter19Dialogue, PromptsBeforeReading, dialogues);

}  // namespace

// A variable n of another source file, linked with myapp.cpp: if the counter
// of myapp were visible outside its file, the two would clash at link time.
int n = 42;

TEST(MyappCounter, IsPrivateToItsFile)
{
    init();
    n = 4;
    EXPECT_EQ(number(), 1);
    EXPECT_EQ(number(), 2);
    init();
    EXPECT_EQ(number(), 1);
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(number(), 3);
    EXPECT_EQ(number(), 4);
    EXPECT_EQ(number(), 5);
    EXPECT_EQ(number(), 1);
    EXPECT_EQ(n, 4);
}
