#include "course_test.h"

namespace {

using course::Case;

// Fixed text, whatever is waiting on the keyboard.
const Case cases[] = {
    {"two-line-message", "no input", "", "C言語は\n楽しい！\n"},
    {"two-line-message", "input left unread", "123\nabc\n", "C言語は\n楽しい！\n"},
    {"morning-greeting", "no input", "", "おはよう\n"},
    {"morning-greeting", "input left unread", "123\nabc\n", "おはよう\n"},
};

COURSE_TESTS(Programs, Chapter2, PrintsExactly, cases);

}  // namespace
