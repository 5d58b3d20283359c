/*
 * One table of menu inputs and exact outputs, registered as the Menu tests of suite Chapter13.
 */
#include "course_test.h"

namespace {

using course::Case;

// %d stops at the first non-digit: 1.5 reads 1, 0x1 reads 0, and "2 1" leaves the 1 unread. A word
// or no input leaves s at 0, the other-language answer.
const Case cases[] = {
    {"language-menu", "1", "1\n", "C言語\n"},
    {"language-menu", "2", "2\n", "Java言語\n"},
    {"language-menu", "0", "0\n", "その他の言語\n"},
    {"language-menu", "3", "3\n", "その他の言語\n"},
    {"language-menu", "12", "12\n", "その他の言語\n"},
    {"language-menu", "-1", "-1\n", "その他の言語\n"},
    {"language-menu", "1.5 reads 1", "1.5\n", "C言語\n"},
    {"language-menu", "02 reads 2", "02\n", "Java言語\n"},
    {"language-menu", "010 reads ten", "010\n", "その他の言語\n"},
    {"language-menu", "0x1 reads 0", "0x1\n", "その他の言語\n"},
    {"language-menu", "rest of line unread", "2 1\n", "Java言語\n"},
    {"language-menu", "a word", "abc\n", "その他の言語\n"},
    {"language-menu", "end of input", "", "その他の言語\n"},
};

COURSE_TESTS(Menu, Chapter13, PrintsExactly, cases);

}  // namespace
