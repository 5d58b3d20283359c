/*
 * Runs the chapter 14 array and string programs on fixed inputs and checks their exact standard
 * output, error text and exit status. Tables of Case rows give the program, a label, the input,
 * the expected output and, where it matters, the expected error text and status; each table goes
 * to COURSE_TESTS with a check such as PrintsExactly, and Dialogue rows check prompts against
 * reads. One hand-written test runs variable-array-stats under a lowered address-space limit that
 * this process sets before starting the child and restores afterwards.
 */
#include "course_test.h"
#include "sandbox.h"

#include <sys/resource.h>

#include <cstdlib>
#include <string>

namespace {

using course::Case;
using course::Dialogue;

// The arrays of fixed data print the same text on every run, whatever is
// waiting on the keyboard.
const Case fixed[] = {
    {"array-initializers", "all zero", "",
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"},
    {"array-initializers", "input left unread", "1 2 3\n",
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"
     "0  0  0\n"},
    {"decimal-array-print", "six zeros without newline", "",
     " 0.0 0.0 0.0 0.0 0.0 0.0"},
    {"char-array-print", "greeting fills the array", "", "こんにちは\n"},
    {"string-copy-demo", "copy equals source", "",
     "a=こんにちは Hello\n"
     "b=こんにちは Hello\n"},
    {"string-copy-exercise", "copy printed", "", "b=ゆかいなほんQ\n"},
    {"array-copy-loop", "element copy with trailing space", "", "10 20 30 40 50 "},
    {"array-copy-block", "block copy with trailing space", "", "10 20 30 40 50 "},
    {"array-negate-copy", "every sign reversed", "",
     "-1 2 -3 4 5 -6 -7 -8 -9 10 "},
    {"decimal-array-copy", "block copy of doubles", "",
     "   1.10   0.50   2.10   0.88   2.30"},
    {"array-correction", "copy zeroed where a is below b", "",
     "修正後\n"
     "   0   0  50   0  98  35  49  50\n"
     "修正前\n"
     "  72  37  50  12  98  35  49  50"},
};

// The second array-initializers row sends input only to show that it is ignored. The
// decimal-array-print row has no final newline because the program prints none.
COURSE_TESTS(FixedArrays, Chapter14Fixed, PrintsExactly, fixed);

// Arrays filled from the keyboard; a value that cannot be read is 0.
const Case array_input[] = {
    {"array-input-tabbed", "one line", "1 2 3 4 5\n", "1\t2\t3\t4\t5\t"},
    {"array-input-tabbed", "negative and zero", "10 -20 300 0 7\n",
     "10\t-20\t300\t0\t7\t"},
    {"array-input-tabbed", "one value a line", "1\n2\n3\n4\n5\n", "1\t2\t3\t4\t5\t"},
    {"array-input-tabbed", "extra values left unread", "1 2 3 4 5 6 7\n",
     "1\t2\t3\t4\t5\t"},
    {"array-input-tabbed", "not a number", "1 2 x 4 5\n", "1\t2\t0\t0\t0\t"},
    {"array-input-tabbed", "input ends early", "1 2", "1\t2\t0\t0\t0\t"},
    {"array-input-tabbed", "no input", "", "0\t0\t0\t0\t0\t"},
    {"decimal-array-input", "widths and rounding", "1 2.5 -3.25 0.1234 1000 7\n",
     "  1.000\t  2.500\t -3.250\t  0.123\t1000.000\t  7.000\t"},
    {"decimal-array-input", "not a number", "1 abc 3\n",
     "  1.000\t  0.000\t  0.000\t  0.000\t  0.000\t  0.000\t"},
    {"decimal-array-input", "no input", "",
     "  0.000\t  0.000\t  0.000\t  0.000\t  0.000\t  0.000\t"},
};

// A failed %d read leaves its bad text in the input, so every later read fails too: with "1 2 x 4
// 5", elements 2 to 4 stay 0. With %7.3f, 1000.000 takes 8 characters and so gets no padding.
COURSE_TESTS(ArrayInput, Chapter14ArrayInput, PrintsExactly, array_input);

// Words read with a width in bytes: a cut can fall inside a three-byte
// character, and its first bytes are then printed as they are.
const Case words[] = {
    {"word-read", "first word only", "hello world\n", "hello\n"},
    {"word-read", "cut after nine bytes", "abcdefghijkl\n", "abcdefghi\n"},
    {"word-read", "exactly nine bytes", "abcdefghi\n", "abcdefghi\n"},
    {"word-read", "three whole characters", "こんにちは\n", "こんに\n"},
    {"word-read", "cut after two bytes of a character", "aこんにちは\n",
     "aこん\xe3\x81" "\n"},
    {"word-read", "cut after one byte of a character", "abこんにちは\n",
     "abこん\xe3" "\n"},
    {"word-read", "leading blanks and lines skipped", "  \t\n\n   word\n", "word\n"},
    {"word-read", "only white space", "  \n\n", "\n"},
    {"word-read", "no input", "", "\n"},
    {"word-read-twice", "rest of first line dropped", "one two\nthree\n",
     "one\nthree\n"},
    {"word-read-twice", "cut part of first line dropped", "abcdefghijkl\nxyz\n",
     "abcdefghi\nxyz\n"},
    {"word-read-twice", "cut inside a character then next line",
     "aこんにちは\nxyz\n", "aこん\xe3\x81" "\nxyz\n"},
    {"word-read-twice", "blank lines before second word", "one\n\n\n  three\n",
     "one\nthree\n"},
    {"word-read-twice", "second word cut too", "one\nこんにちは\n", "one\nこんに\n"},
    {"word-read-twice", "input ends after first line", "one\n", "one\none\n"},
    {"word-read-twice", "input ends inside first line", "one two", "one\none\n"},
    {"word-read-twice", "no input", "", "\n\n"},
    {"string-length-count", "ascii word", "abc\n", "文字列>文字列の長さ=3\n"},
    {"string-length-count", "bytes not characters", "こんにちは\n",
     "文字列>文字列の長さ=15\n"},
    {"string-length-count", "first word only", "hello world\n",
     "文字列>文字列の長さ=5\n"},
    {"string-length-count", "600 letters cut to 499", std::string(600, 'x') + "\n",
     "文字列>文字列の長さ=499\n"},
    {"string-length-count", "cut inside a character",
     [] {
         // 200 copies of the three-byte あ make 600 bytes. %499s keeps 499 of them, which is 166
         // whole characters and the first byte of the next, so the count is 499.
         std::string s;
         for (int i = 0; i < 200; i++) {
             s += "あ";
         }
         return s + "\n";
     }(),
     "文字列>文字列の長さ=499\n"},
    {"string-length-count", "only white space", "   \n", "文字列>文字列の長さ=0\n"},
    {"string-length-count", "no input", "", "文字列>文字列の長さ=0\n"},
};

// %9s cuts "aこんにちは" after 1 + 3 + 3 bytes and two bytes of the third character. When the input
// ends inside the first line, word-read-twice prints "one" twice: the second scanf reads nothing
// and string keeps the first word.
COURSE_TESTS(Words, Chapter14Words, PrintsExactly, words);

// Shared by the rows whose count is below 1; they expect it on stderr with status 1, right after
// the prompt.
const std::string refused = "★データ数は1以上にしてください\n";

// Values print four to a line in width 7, so a newline follows only every fourth value. The
// average is total / size to one decimal: 5 / 3 gives 1.7. In the wrap row, 2147483647 + 1 becomes
// -2147483648, and half of that is -1073741824.0. In "1 x 5", the x stops all further reads, so
// the total is 1 and the average 0.3.
const Case stats[] = {
    {"variable-array-stats", "five values", "5\n10 20 30 40 50\n",
     "データ数>int>int>int>int>int>"
     "合計=    150\n"
     "平均=   30.0\n"
     "     10     20     30     40\n"
     "     50"},
    {"variable-array-stats", "three values", "3\n1 2 2\n",
     "データ数>int>int>int>"
     "合計=      5\n"
     "平均=    1.7\n"
     "      1      2      2"},
    {"variable-array-stats", "four values end the line", "4\n5 -3 8 0\n",
     "データ数>int>int>int>int>"
     "合計=     10\n"
     "平均=    2.5\n"
     "      5     -3      8      0\n"},
    {"variable-array-stats", "nine values", "9\n100 200 300 400 500 600 700 800 900\n",
     "データ数>int>int>int>int>int>int>int>int>int>"
     "合計=   4500\n"
     "平均=  500.0\n"
     "    100    200    300    400\n"
     "    500    600    700    800\n"
     "    900"},
    {"variable-array-stats", "one value", "1\n7\n",
     "データ数>int>"
     "合計=      7\n"
     "平均=    7.0\n"
     "      7"},
    {"variable-array-stats", "sum wraps past int", "2\n2147483647 1\n",
     "データ数>int>int>"
     "合計=-2147483648\n"
     "平均=-1073741824.0\n"
     "2147483647      1"},
    {"variable-array-stats", "value not a number", "3\n1 x 5\n",
     "データ数>int>int>int>"
     "合計=      1\n"
     "平均=    0.3\n"
     "      1      0      0"},
    {"variable-array-stats", "input ends early", "4\n1 1",
     "データ数>int>int>int>int>"
     "合計=      2\n"
     "平均=    0.5\n"
     "      1      1      0      0\n"},
    {"variable-array-stats", "count zero", "0\n", "データ数>", refused, 1},
    {"variable-array-stats", "count negative", "-3\n1 2 3\n", "データ数>", refused, 1},
    {"variable-array-stats", "count not a number", "abc\n", "データ数>", refused, 1},
    {"variable-array-stats", "no input", "", "データ数>", refused, 1},
};

// A count of 0, a negative count, an unreadable count and no input all end after the prompt,
// because size is then 0 or below.
COURSE_TESTS(VariableArray, Chapter14Stats, PrintsExactly, stats);

// Each prompt must be on the screen before the program waits for the reply.
const Dialogue dialogues[] = {
    {"string-length-count", "prompt before word", {{"文字列>", "abc\n"}},
     "文字列>文字列の長さ=3\n"},
    {"variable-array-stats", "prompt before every value",
     {{"データ数>", "3\n"}, {"int>", "1\n"}, {"int>", "2\n"}, {"int>", "2\n"}},
     "データ数>int>int>int>"
     "合計=      5\n"
     "平均=    1.7\n"
     "      1      2      2"},
};

COURSE_TESTS(Prompts, Chapter14Dialogue, PromptsBeforeReading, dialogues);

// True if the executable at PATH was built with AddressSanitizer: the
// sanitize build's programs, and a learner's program under ./course check.
bool built_with_asan(const std::string& path)
{
    // Searches the executable's raw bytes for the AddressSanitizer runtime's symbol name; a file
    // without that text counts as a plain build.
    return course::read_file(path).find("__asan_init") != std::string::npos;
}

// The largest count asks for 8 GiB.  The program is given less memory than
// that, and must refuse the count rather than use an array it did not get.
COURSE_BAD_INPUT_SUITE(Chapter14BadInput);
// 2147483647 elements of 4-byte int ask calloc for 8589934588 bytes. Under a 1 GiB limit that
// request fails, and the program must print the too-many message with status 1 after its prompt.
TEST(Chapter14BadInput, VariableArrayStatsRefusesCountTooLarge)
{
    const Case c = {"variable-array-stats", "count too large", "2147483647\n1 2 3\n",
                    "データ数>", "★データ数が多すぎます\n", 1};
    if (course::windows_program(c.program)) {
        GTEST_SKIP() << "the memory limit below is Linux's (RLIMIT_AS); under wine "
                        "a Windows program gets the 8 GiB";
    }
    if (built_with_asan(course::program_path(c.program))) {
        // AddressSanitizer needs far more address space than any limit
        // would leave it, so its own allocation limit stands in.
        course::Options options;
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Keeps any ASAN_OPTIONS already set and appends two more: a failed allocation returns
        // NULL instead of aborting, and requests above 1024 MB are refused.
        options.env = {std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                       ":allocator_may_return_null=1:max_allocation_size_mb=1024"};
        course::Result result = course::run(c.program, c.input, options);
        // The sanitizer may still report the refused allocation on stderr; it is stripped so that
        // only the program's own message is compared.
        result.err = course::without_sanitizer_warning(result.err);
        course::expect_result(result, c.out, c.err, c.status);
        return;
    }
    // The current limits are saved so that this test process gets them back after the run;
    // otherwise later tests here would run under 1 GiB.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit low = saved;
    // A soft limit of 1 GiB sits well under the 8 GiB requested. If the hard limit is lower, the
    // soft limit drops to it, because setrlimit rejects a soft limit above the hard one.
    low.rlim_cur = 1024UL * 1024 * 1024;
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < low.rlim_cur) {
        low.rlim_cur = saved.rlim_max;
    }
    ASSERT_EQ(setrlimit(RLIMIT_AS, &low), 0);
    // The program started now inherits the limit.
    course::Result result = course::run(c.program, c.input);
    // Restored before the result is checked, so a failing expectation cannot leave the limit in
    // place.
    setrlimit(RLIMIT_AS, &saved);
    course::expect_result(result, c.out, c.err, c.status);
}

}  // namespace
