/*
 * Checks that line-read-table reads exactly three lines of up to 20 bytes each and prints them
 * back. Each Case row gives the program, a label, the input and the exact expected output. The
 * whole table goes to COURSE_TESTS under the PrintsExactly check.
 */
#include "course_test.h"

namespace {

using course::Case;

// Whole lines of at most 20 bytes: the rest of a longer line is dropped, and
// a cut inside a three-byte character keeps its first bytes as they are.
const Case cases[] = {
    {"line-read-table", "spaces inside a line kept", "apple\nbanana split\ncherry\n",
     "apple\nbanana split\ncherry\n"},
    {"line-read-table", "leading spaces kept", "   abc\nx\ny\n", "   abc\nx\ny\n"},
    {"line-read-table", "tab kept", "a\tb\nx\ny\n", "a\tb\nx\ny\n"},
    {"line-read-table", "long line cut after 20 bytes",
     "abcdefghijklmnopqrstuvwxy\nnext\nlast\n",
     "abcdefghijklmnopqrst\nnext\nlast\n"},
    {"line-read-table", "exactly 20 bytes", "abcdefghijklmnopqrst\nnext\nlast\n",
     "abcdefghijklmnopqrst\nnext\nlast\n"},
    {"line-read-table", "six characters fit", "あいうえおか\nnext\nlast\n",
     "あいうえおか\nnext\nlast\n"},
    {"line-read-table", "seventh character cut after two bytes",
     "あいうえおかき\nnext\nlast\n",
     "あいうえおか\xe3\x81" "\nnext\nlast\n"},
    {"line-read-table", "character cut after one byte", "aあいうえおかき\nnext\nlast\n",
     "aあいうえおか\xe3" "\nnext\nlast\n"},
    {"line-read-table", "empty line prints empty", "apple\n\ncherry\n",
     "apple\n\ncherry\n"},
    {"line-read-table", "all lines empty", "\n\n\n", "\n\n\n"},
    {"line-read-table", "fourth line left unread", "a\nb\nc\nd\n", "a\nb\nc\n"},
    {"line-read-table", "last line without newline", "apple\nbanana\ncherry",
     "apple\nbanana\ncherry\n"},
    {"line-read-table", "input ends after two lines", "apple\nbanana\n",
     "apple\nbanana\n\n"},
    {"line-read-table", "no input", "", "\n\n\n"},
};

// Only three lines are read, so input with fewer lines shows empty rows for the missing ones, and
// "a\nb\nc\nd\n" prints only a, b and c.
COURSE_TESTS(LineTable, Chapter15, PrintsExactly, cases);

}  // namespace
