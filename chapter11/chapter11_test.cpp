/*
 * Tables of program input and exact expected output for the chapter's single-decision programs,
 * each handed to a COURSE_ macro with a suite name and a test name. A row gives the program, a
 * label, the text fed to standard input and the whole expected output. The triangle table is built
 * at start-up from one list of sides shared by two programs. The dialogue table pairs the output
 * to wait for with the text typed after it.
 */
#include "course_test.h"

#include <vector>

namespace {

using course::Case;
using course::Dialogue;

// Programs that read nothing: the input is empty and the output never changes.
const Case fixed_cases[] = {
    {"comparison-results", "true then false", "", "1\n0\n"},
    {"bool-results", "true and false as numbers", "", "b1=1\nb2=0\n"},
};

// Each prompt ends without a newline, so the answer follows it on the line.
const Case decision_cases[] = {
    {"vote-yes-no", "1 is yes", "1\n", "int>賛成\n"},
    {"vote-yes-no", "0 is no", "0\n", "int>反対\n"},
    {"vote-yes-no", "2 is no", "2\n", "int>反対\n"},
    {"vote-yes-no", "-1 is no", "-1\n", "int>反対\n"},

    {"vote-yes-only", "1 is yes", "1\n", "int>賛成\n"},
    {"vote-yes-only", "0 prints nothing", "0\n", "int>"},

    {"absolute-input", "negative", "-5\n", "整数>入力された値は5です\n"},
    {"absolute-input", "positive", "7\n", "整数>入力された値は7です\n"},
    {"absolute-input", "zero", "0\n", "整数>入力された値は0です\n"},
    {"absolute-input", "largest int", "2147483647\n", "整数>入力された値は2147483647です\n"},
    {"absolute-input", "smallest int wraps to itself", "-2147483648\n",
     "整数>入力された値は-2147483648です\n"},

    {"positive-check", "5", "5\n", "int>正の数です"},
    {"positive-check", "0", "0\n", "int>正の数ではない"},
    {"positive-check", "-3", "-3\n", "int>正の数ではない"},

    {"even-odd-check", "4", "4\n", "int>偶数です"},
    {"even-odd-check", "0", "0\n", "int>偶数です"},
    {"even-odd-check", "-4", "-4\n", "int>偶数です"},
    {"even-odd-check", "7", "7\n", "int>奇数です"},
    {"even-odd-check", "-3", "-3\n", "int>奇数です"},
    {"even-odd-check", "smallest int", "-2147483648\n", "int>偶数です"},

    {"range-check", "2 below", "2\n", "int>範囲外です"},
    {"range-check", "3 lowest inside", "3\n", "int>範囲内です"},
    {"range-check", "5", "5\n", "int>範囲内です"},
    {"range-check", "7 highest inside", "7\n", "int>範囲内です"},
    {"range-check", "8 above", "8\n", "int>範囲外です"},

    {"below-one-filter", "0.5", "0.5\n", "double>0.500000\n"},
    {"below-one-filter", "-2", "-2\n", "double>-2.000000\n"},
    {"below-one-filter", "just below 1 printed rounded", "0.9999999\n", "double>1.000000\n"},
    {"below-one-filter", "1 prints nothing", "1\n", "double>"},
    {"below-one-filter", "1.5 prints nothing", "1.5\n", "double>"},

    {"absolute-int", "negative", "-8\n", "正の数>8\n"},
    {"absolute-int", "positive", "8\n", "正の数>8\n"},
    {"absolute-int", "zero", "0\n", "正の数>0\n"},
    {"absolute-int", "smallest int wraps to itself", "-2147483648\n", "正の数>-2147483648\n"},

    {"larger-of-two", "second larger", "3 9\n", "大きい数は9です\n"},
    {"larger-of-two", "first larger", "9 3\n", "大きい数は9です\n"},
    {"larger-of-two", "equal", "4 4\n", "大きい数は4です\n"},
    {"larger-of-two", "negatives", "-2 -7\n", "大きい数は-2です\n"},
    {"larger-of-two", "on two lines", "3\n9\n", "大きい数は9です\n"},
};

// Years around the rule of divisible by 4 but not by 100, or divisible by 400. Zero and negative
// years follow the same rule, because C's % keeps the dividend's sign and a zero remainder stays
// 0: -100 % 100 is 0 and -100 % 400 is -100, so -100 is not a leap year.
const Case leap_year_cases[] = {
    {"leap-year-check", "2024", "2024\n", "西暦>うるう年です\n"},
    {"leap-year-check", "2000 by 400", "2000\n", "西暦>うるう年です\n"},
    {"leap-year-check", "2023", "2023\n", "西暦>うるう年ではありません\n"},
    {"leap-year-check", "1900 by 100", "1900\n", "西暦>うるう年ではありません\n"},
    {"leap-year-check", "2100 by 100", "2100\n", "西暦>うるう年ではありません\n"},
    {"leap-year-check", "0", "0\n", "西暦>うるう年です\n"},
    {"leap-year-check", "-4", "-4\n", "西暦>うるう年です\n"},
    {"leap-year-check", "-100", "-100\n", "西暦>うるう年ではありません\n"},
    {"leap-year-check", "-400", "-400\n", "西暦>うるう年です\n"},
    {"leap-year-check", "-1", "-1\n", "西暦>うるう年ではありません\n"},
};

// Both triangle programs answer every input alike.
std::vector<Case> triangle_cases()
{
    const std::string yes = "三角形です\n";
    const std::string no = "三角形にはなりません\n";
    // Program names stay empty here and are filled in below. With "nan 4 3", %lf reads a NaN and
    // every comparison with it is false, so a < b + c fails. In "2 -5 8", 2 < -5 + 8 and 8 > 0
    // both hold, so the negative second side passes.
    const Case sides[] = {
        {"", "5 4 3", "5 4 3\n", yes},
        {"", "first side equals the sum", "7 4 3\n", no},
        {"", "first side too long", "10 2 1\n", no},
        {"", "third side zero", "5 4 0\n", no},
        {"", "third side negative", "5 4 -1\n", no},
        {"", "second side negative but the sum is enough", "5 10 -1\n", no},
        {"", "not longest first", "1 10 2\n", yes},
        {"", "second side not checked", "2 -5 8\n", yes},
        {"", "decimals", "3.5 2.5 1.5\n", yes},
        {"", "one per line", "5\n4\n3\n", yes},
        {"", "not a number side", "nan 4 3\n", no},
    };
    // 22 cases result: the 11 rows for triangle-sides-check, then the same 11 for the alt program.
    std::vector<Case> cases;
    for (const char* program : {"triangle-sides-check", "triangle-sides-check-alt"}) {
        // c is a copy, so the const sides array keeps its empty names for the second program's
        // pass.
        for (Case c : sides) {
            c.program = program;
            cases.push_back(c);
        }
    }
    return cases;
}

// A read that converts nothing leaves the variable at 0 (0.0), and the
// program goes on with that value.
const Case unconverted_cases[] = {
    {"vote-yes-no", "a word", "abc\n", "int>反対\n"},
    {"vote-yes-no", "end of input", "", "int>反対\n"},
    {"vote-yes-only", "a word", "abc\n", "int>"},
    {"vote-yes-only", "end of input", "", "int>"},
    {"absolute-input", "a word", "abc\n", "整数>入力された値は0です\n"},
    {"absolute-input", "end of input", "", "整数>入力された値は0です\n"},
    {"positive-check", "a word", "abc\n", "int>正の数ではない"},
    {"positive-check", "end of input", "", "int>正の数ではない"},
    {"even-odd-check", "a word", "abc\n", "int>偶数です"},
    {"even-odd-check", "end of input", "", "int>偶数です"},
    {"range-check", "a word", "abc\n", "int>範囲外です"},
    {"range-check", "end of input", "", "int>範囲外です"},
    {"below-one-filter", "a word", "abc\n", "double>0.000000\n"},
    {"below-one-filter", "end of input", "", "double>0.000000\n"},
    {"absolute-int", "a word", "abc\n", "正の数>0\n"},
    {"absolute-int", "end of input", "", "正の数>0\n"},
    {"larger-of-two", "a word", "abc\n", "大きい数は0です\n"},
    {"larger-of-two", "end of input", "", "大きい数は0です\n"},
    {"larger-of-two", "second is a word", "-3 abc\n", "大きい数は0です\n"},
    {"larger-of-two", "second missing", "5\n", "大きい数は5です\n"},
    {"leap-year-check", "a word", "abc\n", "西暦>うるう年です\n"},
    {"leap-year-check", "end of input", "", "西暦>うるう年です\n"},
    {"triangle-sides-check", "a word", "abc\n", "三角形にはなりません\n"},
    {"triangle-sides-check", "end of input", "", "三角形にはなりません\n"},
    {"triangle-sides-check", "third is a word", "5 4 x\n", "三角形にはなりません\n"},
    {"triangle-sides-check-alt", "a word", "abc\n", "三角形にはなりません\n"},
    {"triangle-sides-check-alt", "end of input", "", "三角形にはなりません\n"},
    {"triangle-sides-check-alt", "third is a word", "5 4 x\n", "三角形にはなりません\n"},
};

// Every table here is checked with PrintsExactly under suite Chapter11, each under its own name.
COURSE_TESTS(Fixed, Chapter11, PrintsExactly, fixed_cases);
COURSE_TESTS(SingleDecisions, Chapter11, PrintsExactly, decision_cases);
COURSE_TESTS(LeapYear, Chapter11, PrintsExactly, leap_year_cases);
// A vector built by a function call, so it is made here at namespace scope before the macro names
// it.
const std::vector<Case> triangles = triangle_cases();
COURSE_TESTS(Triangle, Chapter11, PrintsExactly, triangles);
// scanf stops at the first failed conversion. With "-3 abc", larger-of-two gets a = -3 and b stays
// 0, so it prints 0. With "5" alone, 5 beats the 0. leap-year-check treats a word as year 0, and 0
// % 400 is 0, so it answers leap year.
COURSE_BAD_INPUT_TESTS(BadInputNoNumber, Chapter11, PrintsExactly, unconverted_cases);

// The prompt is on the screen before the program waits for the number.
const Dialogue dialogues[] = {
    {"vote-yes-no", "prompt first", {{"int>", "1\n"}}, "int>賛成\n"},
    {"vote-yes-only", "prompt first", {{"int>", "1\n"}}, "int>賛成\n"},
    {"absolute-input", "prompt first", {{"整数>", "-5\n"}}, "整数>入力された値は5です\n"},
    {"positive-check", "prompt first", {{"int>", "5\n"}}, "int>正の数です"},
    {"even-odd-check", "prompt first", {{"int>", "7\n"}}, "int>奇数です"},
    {"range-check", "prompt first", {{"int>", "5\n"}}, "int>範囲内です"},
    {"below-one-filter", "prompt first", {{"double>", "0.5\n"}}, "double>0.500000\n"},
    {"absolute-int", "prompt first", {{"正の数>", "-8\n"}}, "正の数>8\n"},
    {"leap-year-check", "prompt first", {{"西暦>", "2024\n"}}, "西暦>うるう年です\n"},
};

// These rows use PromptsBeforeReading: the prompt must appear before the number is typed.
COURSE_TESTS(Prompts, Chapter11Dialogue, PromptsBeforeReading, dialogues);

}  // namespace
