/*
 * Runs the chapter 16 function programs on fixed inputs and compares everything they print. Four
 * tables go to COURSE_TESTS: programs that read nothing, programs that compute from one or two
 * read values, discount-sales across its rate steps, and dialogues in which each reply is sent
 * only after its prompt. Each Case row gives the program, a label, the input and the exact
 * expected text.
 */
#include "course_test.h"

namespace {

using course::Case;
using course::Dialogue;

// The same text on every run.
const Case fixed[] = {
    {"absolute-library-call", "absolute value", "", "10\n"},
    {"power-of-two-ten", "no newline", "", "2の10乗＝1024.000000"},
    {"triangle-area-function", "fixed sides", "", "面積= 8.67\n"},
    {"greeting-function", "greeting", "", "こんにちは！\n"},
    {"circle-area-function", "fixed radius", "", "円の面積=24.617600\n"},
    {"max-function", "larger first", "", "より大きな値=12\n"},
};

// None of these programs reads input, so every input is empty. The expected areas come from the
// programs' own formulas: 5.1 × 3.4 / 2 = 8.67 shown with %5.2f, and 2.8 × 2.8 × 3.14 = 24.617600.
COURSE_TESTS(FixedResults, Chapter16Fixed, PrintsExactly, fixed);

// A value that cannot be read is 0, and the program goes on with it.
const Case computed[] = {
    {"natural-logarithm", "one", "1\n", "自然対数＝0.000000"},
    {"natural-logarithm", "two", "2\n", "自然対数＝0.693147"},
    {"natural-logarithm", "ten", "10\n", "自然対数＝2.302585"},
    {"natural-logarithm", "hundred", "100\n", "自然対数＝4.605170"},
    {"natural-logarithm", "half", "0.5\n", "自然対数＝-0.693147"},
    {"natural-logarithm", "e", "2.718281828\n", "自然対数＝1.000000"},
    {"natural-logarithm", "zero", "0\n", "自然対数＝-inf"},
    {"natural-logarithm", "not a number", "abc\n", "自然対数＝-inf"},
    {"natural-logarithm", "no input", "", "自然対数＝-inf"},
    {"root-sum-squares", "3 4", "3\n4\n", "x>y>xの2乗とyの2乗の和の平方根＝5.000000\n"},
    {"root-sum-squares", "5 12", "5 12\n", "x>y>xの2乗とyの2乗の和の平方根＝13.000000\n"},
    {"root-sum-squares", "negative x", "-3\n4\n",
     "x>y>xの2乗とyの2乗の和の平方根＝5.000000\n"},
    {"root-sum-squares", "1 1", "1\n1\n", "x>y>xの2乗とyの2乗の和の平方根＝1.414214\n"},
    {"root-sum-squares", "1.5 2", "1.5\n2\n", "x>y>xの2乗とyの2乗の和の平方根＝2.500000\n"},
    {"root-sum-squares", "0 0", "0\n0\n", "x>y>xの2乗とyの2乗の和の平方根＝0.000000\n"},
    {"root-sum-squares", "squares beyond double", "1e200\n1e200\n",
     "x>y>xの2乗とyの2乗の和の平方根＝"
     "14142135623730950428670129023309989414168093224819010151090705898813856593667566"
     "79395407857573485450359073259155367305612859240830192618682095170827367240887262"
     "27639366719036082901672081751627792384000.000000\n"},
    {"root-sum-squares", "y not a number", "3\nabc\n",
     "x>y>xの2乗とyの2乗の和の平方根＝3.000000\n"},
    {"root-sum-squares", "x not a number", "abc\n4\n",
     "x>y>xの2乗とyの2乗の和の平方根＝0.000000\n"},
    {"root-sum-squares", "no input", "", "x>y>xの2乗とyの2乗の和の平方根＝0.000000\n"},
    {"polynomial-function", "two", "2\n", "答え=3.605551\n"},
    {"polynomial-function", "zero", "0\n", "答え=3.316625\n"},
    {"polynomial-function", "one", "1\n", "答え=3.000000\n"},
    {"polynomial-function", "minus one", "-1\n", "答え=4.358899\n"},
    {"polynomial-function", "ten", "10\n", "答え=16.155494\n"},
    {"polynomial-function", "half", "0.5\n", "答え=3.041381\n"},
    {"polynomial-function", "not a number", "abc\n", "答え=3.316625\n"},
    {"polynomial-function", "no input", "", "答え=3.316625\n"},
    {"parity-printer", "four", "4\n", "偶数です"},
    {"parity-printer", "zero", "0\n", "偶数です"},
    {"parity-printer", "seven", "7\n", "奇数です"},
    {"parity-printer", "minus three", "-3\n", "奇数です"},
    {"parity-printer", "minus four", "-4\n", "偶数です"},
    {"parity-printer", "smallest int", "-2147483648\n", "偶数です"},
    {"parity-printer", "not a number", "abc\n", "偶数です"},
    {"parity-printer", "no input", "", "偶数です"},
    {"read-int-function", "positive", "42\n", "42\n"},
    {"read-int-function", "negative", "-7\n", "-7\n"},
    {"read-int-function", "digits then letters", "12abc\n", "12\n"},
    {"read-int-function", "not a number", "abc\n", "0\n"},
    {"read-int-function", "no input", "", "0\n"},
};

// Unreadable or missing input leaves 0, so those rows expect the answer for 0: log(0) is -inf,
// hypot(0, 0) is 0, and fx(0) is sqrt(11) = 3.316625. The 1e200 row works only because hypot is
// used, since squaring 1e200 overflows a double. -2147483648 % 2 is 0, so it prints as even.
// "12abc" reads as 12 because %d stops at the first letter.
COURSE_TESTS(Functions, Chapter16Computed, PrintsExactly, computed);

// Quantity to rate and amount: the rate applies to the whole quantity.
const Case discount[] = {
    {"discount-sales", "0", "0\n", "数量>値引き率=0.00\n売上金額=0\n"},
    {"discount-sales", "50", "50\n", "数量>値引き率=0.00\n売上金額=75000\n"},
    {"discount-sales", "99", "99\n", "数量>値引き率=0.00\n売上金額=148500\n"},
    {"discount-sales", "100", "100\n", "数量>値引き率=0.05\n売上金額=142500\n"},
    {"discount-sales", "499", "499\n", "数量>値引き率=0.05\n売上金額=711075\n"},
    {"discount-sales", "500", "500\n", "数量>値引き率=0.10\n売上金額=675000\n"},
    {"discount-sales", "1000", "1000\n", "数量>値引き率=0.10\n売上金額=1350000\n"},
    {"discount-sales", "-5", "-5\n", "数量>値引き率=0.00\n売上金額=-7500\n"},
    {"discount-sales", "largest without wrap", "1431655\n",
     "数量>値引き率=0.10\n売上金額=1932734250\n"},
    // Past the range of int the product wraps around.
    {"discount-sales", "product wraps", "1431656\n",
     "数量>値引き率=0.10\n売上金額=-1932734966\n"},
    {"discount-sales", "negative product wraps", "-1431656\n",
     "数量>値引き率=0.00\n売上金額=2147483296\n"},
    {"discount-sales", "not a number", "abc\n", "数量>値引き率=0.00\n売上金額=0\n"},
    {"discount-sales", "no input", "", "数量>値引き率=0.00\n売上金額=0\n"},
};

// The rows sit on both sides of the 99/100 and 499/500 rate steps. The amount is (1 - rate) × n ×
// 1500: for 100 that is 0.95 × 150000 = 142500. For 1431655 the product 2147482500 still fits in
// int and gives 1932734250 after the 10% rate; 1431656 wraps to -2147483296, and 0.9 of that
// truncates to -1932734966.
COURSE_TESTS(Discount, Chapter16Discount, PrintsExactly, discount);

// Each prompt must be on the screen before the program waits for the reply.
const Dialogue dialogues[] = {
    {"root-sum-squares", "prompt before each value", {{"x>", "3\n"}, {"y>", "4\n"}},
     "x>y>xの2乗とyの2乗の和の平方根＝5.000000\n"},
    {"discount-sales", "prompt before quantity", {{"数量>", "100\n"}},
     "数量>値引き率=0.05\n売上金額=142500\n"},
};

// Each pair holds the prompt to wait for and the reply typed after it. The last field is the whole
// expected output, with the prompts included and the replies not echoed.
COURSE_TESTS(Prompts, Chapter16Dialogue, PromptsBeforeReading, dialogues);

}  // namespace
