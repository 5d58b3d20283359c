#include "course_test.h"

namespace {

using course::Case;

// Counted loops: exactly as many lines as passes, the bound itself never
// printed, the elements in array order.
const Case cases[] = {
    {"repeat-cheer", "five cheers", "",
     "ヤッホー！\n"
     "ヤッホー！\n"
     "ヤッホー！\n"
     "ヤッホー！\n"
     "ヤッホー！\n"},
    {"counting-loop", "zero to four", "",
     "0\n"
     "1\n"
     "2\n"
     "3\n"
     "4\n"},
    {"array-loop-print", "elements in order", "",
     "75\n"
     "80\n"
     "65\n"
     "91\n"
     "70\n"},
    {"paired-array-sums", "element by element", "",
     "12+26=38\n"
     "17+33=50\n"
     "30+41=71\n"
     "52+12=64\n"},
};

COURSE_TESTS(CountingLoops, Chapter8, PrintsExactly, cases);

}  // namespace
