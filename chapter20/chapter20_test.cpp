/*
 * Runs the chapter 20 programs and checks what they print. The fixed cases compare the whole
 * output. The dialogue cases also need each prompt on the screen before its reply is fed. The
 * keyboard cases feed odd input. prints_nan accepts either spelling of a not-a-number quotient.
 * ends_with_status_one starts a program under a malloc that runs out, and expects the output and
 * status each case lists. The corporation outputs are built from shared strings and helpers, so
 * the dialogue and keyboard tables expect the same record lines.
 */
#include "course_test.h"

#include <stdlib.h>

#include <string>

namespace {

using course::Case;
using course::Dialogue;

// Records built from fixed values: the same text on every run.
const Case fixed_cases[] = {
    {"person-storage-kinds", "prints nothing", "", ""},
    {"person-declarations", "prints nothing", "", ""},
    {"person-initializer", "no final newline", "", "vorn  21 175.5  60.2"},
    {"person-member-print", "whole numbers keep their decimal", "",
     "vorn  18 165.0  48.0"},
    {"person-factory", "record returned by value", "", "vorn  21 175.5  60.2\n"},
    {"person-fill-by-pointer", "record filled through a pointer", "",
     "vorn  21 175.5  60.2"},
    {"person-array-print", "three records", "",
     "海野湊 21   185.8    73.5\n"
     "霧島巧 20   177.1    66.0\n"
     "柚木凛 22   168.2    48.9\n"},
    {"person-bmi", "index with one decimal", "", "BMI=22.8\n"},

    {"product-records", "prints nothing", "", ""},
    {"product-records-print", "stock flag as 1 or 0", "",
     "100  加湿器\t1\n"
     "200  空気清浄機\t0\n"},
    {"cpu-records", "prints nothing", "", ""},
    {"cpu-records-print", "members left out print as zero", "",
     "HAL9000  64   0.0\n"
     "HAL9100   0  28.5\n"},
    {"pc-spec-print", "name copied into nine bytes", "", "210 HAL9000 MEC 768 10\n"},

    {"score-card-average", "average of three scores", "", "海野湊=76.7\n"},
    {"score-card-factory", "record built by a function", "", "海野湊=76.7\n"},
    {"score-card-table", "average of one subject", "", "国語平均=76.8\n"},

    {"corporation-index-table", "five corporations", "",
     "山東商事\t 東京都\t 3000 22000  1521.0  1050.5\t0.06914\n"
     "日本リース\t 東京都\t 4500 23000  2302.0  1227.2\t0.10009\n"
     "住高金属\t 大阪市\t 1800  8000   851.0   981.4\t0.10637\n"
     "オーベックス\t 東京都\t 2200 18000  1700.0  1302.5\t0.09444\n"
     "丸元販売\t 福岡市\t 2400 11000  2000.0  1110.0\t0.18182\n"},
};

COURSE_TESTS(Records, Chapter20Fixed, PrintsExactly, fixed_cases);

// The corporation programs print the record, then again after the two reads.
const std::string corp_before = "山東商事 東京都  3000     0     0.0  1050.5\n\n";
// The typed input never shows in the output, so the two prompts run together, followed by the
// newline the program prints after its reads.
const std::string corp_prompts = "従業員数>売上金額>\n";

// employees and sales come already padded to the widths the program prints, five and seven: 5 is
// passed as four spaces and 5, and 1521 as " 1521.0".
std::string corp_line(const std::string& employees, const std::string& sales)
{
    return "山東商事 東京都  3000 " + employees + " " + sales + "  1050.5\n";
}

// The whole expected output of corporation-update, and of corporation-sales-index up to its last
// line: the first record, the prompts, then the updated record.
std::string corp_after(const std::string& employees, const std::string& sales)
{
    return corp_before + corp_prompts + corp_line(employees, sales);
}

// Only corporation-sales-index prints this after the second record; each case appends the quotient
// it expects.
const std::string per_employee = "\n一人当たり売上高=";

// Every prompt is on the screen before the program waits for its reply.
const Dialogue dialogues[] = {
    {"corporation-update", "typed figures",
     {{corp_before + "従業員数>", "22000\n"}, {"売上金額>", "1521\n"}},
     corp_after("22000", " 1521.0")},
    {"corporation-sales-index", "typed figures",
     {{corp_before + "従業員数>", "22000\n"}, {"売上金額>", "1521\n"}},
     corp_after("22000", " 1521.0") + per_employee + " 0.0691"},
    {"point-heap-input", "typed coordinates",
     {{"x>", "1.5\n"}, {"y>", "-2.25\n"}},
     "x>y>x=   1.50, y=  -2.25"},
    {"point-rectangle-area", "typed corners",
     {{"p1の値；", "1 1\n"}, {"p2の値；", "4 5\n"}},
     "p1の値；p2の値；面積=12.000000\n"},
};

COURSE_TESTS(Prompts, Chapter20Dialogue, PromptsBeforeEachRead, dialogues);

// printf widths are minimums, so 1234567 under %5d stays whole. A failed read leaves the preset 0
// or 0.0. For the rectangle, 0.5 0.25 and -1.5 2 give 2 × -1.75 = -3.5, printed as 3.5. Zero width
// with the corners the other way gives 0 × -4, which fabs turns from -0.0 into 0.000000. When the
// second point is not a number, it stays at 0, 0, so |2 × 3| = 6.
const Case input_cases[] = {
    {"corporation-update", "wide employee count is not cut", "1234567 1521\n",
     corp_after("1234567", " 1521.0")},
    {"corporation-update", "sales wider than the column", "5 12345678.9\n",
     corp_after("    5", "12345678.9")},
    {"corporation-update", "negative figures", "-5 -12.5\n", corp_after("   -5", "  -12.5")},
    // A read that fails leaves the member as it was, and the text that
    // stopped it also stops the next read.
    {"corporation-update", "not a number", "abc\n", corp_after("    0", "    0.0")},
    {"corporation-update", "end of input", "", corp_after("    0", "    0.0")},
    {"corporation-update", "sales not a number", "22000 abc\n",
     corp_after("22000", "    0.0")},

    {"corporation-sales-index", "whole quotient", "10 2000\n",
     corp_after("   10", " 2000.0") + per_employee + "200.0000"},
    {"corporation-sales-index", "no employees gives infinity", "0 2000\n",
     corp_after("    0", " 2000.0") + per_employee + "    inf"},
    {"corporation-sales-index", "no employees and a loss", "0 -5\n",
     corp_after("    0", "   -5.0") + per_employee + "   -inf"},
    {"corporation-sales-index", "sales not a number", "8 abc\n",
     corp_after("    8", "    0.0") + per_employee + " 0.0000"},

    {"point-heap-input", "value wider than its column", "12345.678 3\n",
     "x>y>x=12345.68, y=   3.00"},
    {"point-heap-input", "not a number", "abc\n", "x>y>x=   0.00, y=   0.00"},
    {"point-heap-input", "end of input", "", "x>y>x=   0.00, y=   0.00"},
    {"point-heap-input", "y not a number", "1.5 abc\n", "x>y>x=   1.50, y=   0.00"},

    {"point-rectangle-area", "corners swapped", "4 5\n1 1\n", "p1の値；p2の値；面積=12.000000\n"},
    {"point-rectangle-area", "other diagonal", "1 5\n4 1\n", "p1の値；p2の値；面積=12.000000\n"},
    {"point-rectangle-area", "zero width", "3 5\n3 1\n", "p1の値；p2の値；面積=0.000000\n"},
    {"point-rectangle-area", "zero width, negative product", "3 1\n3 5\n",
     "p1の値；p2の値；面積=0.000000\n"},
    {"point-rectangle-area", "fractions", "0.5 0.25\n-1.5 2\n",
     "p1の値；p2の値；面積=3.500000\n"},
    {"point-rectangle-area", "not a number", "abc\n", "p1の値；p2の値；面積=0.000000\n"},
    {"point-rectangle-area", "end of input", "", "p1の値；p2の値；面積=0.000000\n"},
    {"point-rectangle-area", "second point not a number", "2 3\nabc\n",
     "p1の値；p2の値；面積=6.000000\n"},
};

COURSE_TESTS(Keyboard, Chapter20Input, PrintsExactly, input_cases);

// 0 employees and 0.0 sales divide to not-a-number.  Its sign is the
// processor's (a minus on x86-64), so either spelling passes, right-aligned
// in seven characters.
const Case not_a_number_cases[] = {
    {"corporation-sales-index", "zeros typed", "0 0\n", ""},
    {"corporation-sales-index", "not a number", "abc\n", ""},
    {"corporation-sales-index", "end of input", "", ""},
};

// Requires a clean exit with no error text. ASSERT_EQ ends the test if the head differs, so substr
// is only taken at an offset inside the output, and the tail is exactly the quotient.
void prints_nan(const Case& c)
{
    course::Result result = course::run(c.program, c.input);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Every case reads 0 and 0.0: either typed, or left by failed reads.
    std::string head = corp_after("    0", "    0.0") + per_employee;
    ASSERT_EQ(result.out.substr(0, head.size()), head);
    std::string tail = result.out.substr(head.size());
    // On failure the tail is shown between brackets, so stray spaces stay visible.
    EXPECT_TRUE(tail == "   -nan" || tail == "    nan") << "[" << tail << "]";
}

COURSE_BAD_INPUT_TESTS(BadInputSales, Chapter20NotANumber, PrintsNan, not_a_number_cases, prints_nan);

// The point programs run with a malloc that serves only so many requests.
// The sanitizer's own allocator cannot be replaced that way, so the
// sanitizer build skips these.
struct OutOfMemory {
    // Base name; the run uses its "-dynamic" build.
    std::string program;
    std::string label;
    std::string served;  // how many requests malloc serves
    std::string input;
    std::string out;
    // Exit status expected: 1 when a point gets no memory, 0 when both do.
    int status;
};

// Served 0 fails the first malloc. For point-rectangle-area, served 1 lets p1 through and fails
// p2, so main frees both and returns 1 before any prompt, leaving the output empty.
const OutOfMemory out_of_memory_cases[] = {
    {"point-heap-input", "no memory for the point", "0", "1.5 2\n", "", 1},
    {"point-rectangle-area", "no memory for the first point", "0", "1 1 4 5\n", "", 1},
    {"point-rectangle-area", "no memory for the second point", "1", "1 1 4 5\n", "", 1},
    // Both points served; the console buffers then fall back to no buffer.
    {"point-rectangle-area", "memory for both points only", "2", "1 1 4 5\n",
     "p1の値；p2の値；面積=12.000000\n", 0},
};

void ends_with_status_one(const OutOfMemory& c)
{
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from this function, so nothing below it runs.
    GTEST_SKIP() << "the sanitizer's allocator stays in place";
#endif
    if (course::windows_program(c.program)) {
        GTEST_SKIP() << "the failing malloc is preloaded (LD_PRELOAD) into a Linux "
                        "program; a Windows program loads no such library";
    }
    course::Options options;
    // The preloaded library's malloc takes its count of requests from COURSE_MALLOC_LEFT.
    options.env = {std::string("LD_PRELOAD=") + NO_MEMORY_LIBRARY,
                   "COURSE_MALLOC_LEFT=" + c.served};
    // Runs the "-dynamic" build and compares its output, its error text and its status with the
    // case; no error text is expected.
    course::expect_result(course::run(c.program + "-dynamic", c.input, options), c.out,
                          "", c.status);
}

COURSE_BAD_INPUT_TESTS(BadInputHeap, Chapter20OutOfMemory, EndsWithStatusOne, out_of_memory_cases,
                       ends_with_status_one);

}  // namespace
