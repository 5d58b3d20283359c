#include "course_test.h"

namespace {

using course::Case;

// The loop runs over every element, however many the array holds:
// array-count-loop-longer is the same source with a sixth value.
const Case cases[] = {
    {"array-count-loop", "five values", "",
     "10\n"
     "20\n"
     "30\n"
     "40\n"
     "50\n"},
    {"array-count-loop-longer", "bound follows the array", "",
     "10\n"
     "20\n"
     "30\n"
     "40\n"
     "50\n"
     "60\n"},
};

COURSE_TESTS(ArraySize, Chapter9, PrintsExactly, cases);

}  // namespace
