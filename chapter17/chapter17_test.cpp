#include "course_test.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

using course::Case;

// Programs whose every byte is fixed.
const Case cases[] = {
    {"pointer-deref-variant", "fixed address", "",
     "アドレス=0x61fe44\n"
     "値　　　=999\n"},
    {"swap-by-pointer", "values exchanged", "",
     "実行前 m=5 n=10\n"
     "実行後 m=10 n=5\n"},
    {"pointer-into-array", "offsets 0 to 4", "", "10  20  30  40  50  "},
    {"pointer-array-loop", "offset from loop counter", "", "10  20  30  40  50  "},
    {"pointer-offset-print", "offsets then index", "",
     "10  20  30  40  50  \n"
     "10  20  30  40  50  "},
    {"array-argument-change", "third element changed by callee", "",
     "   10   20 -999   40   50"},
};

void prints_exactly(const Case& c)
{
    if (c.program == "pointer-deref-variant" && course::windows_program(c.program)) {
        GTEST_SKIP() << "wine keeps the page at 0x61FE44 reserved for itself, so the "
                        "program refuses it there (PageNotFreeStoresNothing checks that)";
    }
    course::expect_case(c);
}

COURSE_TESTS(Pointers, Chapter17, PrintsExactly, cases, prints_exactly);

// The address of a local variable differs from platform to platform and from
// run to run: it is compared as "<address>".
const Case address_cases[] = {
    {"address-of-variable", "address then value read through pointer", "",
     "アドレス=<address>\n"
     "値　　　=123\n"},
    {"pointer-deref", "value stored through pointer", "",
     "アドレス=<address>\n"
     "値　　　=999\n"},
};

void prints_address_and_value(const Case& c)
{
    course::Result result = course::run(c.program, c.input);
    std::vector<std::string> addresses;
    result.out = course::mask_addresses(result.out, addresses);
    course::expect_result(result, c.out, c.err, c.status);
}

COURSE_TESTS(Pointers, Chapter17Address, PrintsAddressAndValue, address_cases,
             prints_address_and_value);

// pointer-deref-variant stores only into the memory page it has taken at
// 0x61FE44.  Here the page is refused to it, as when something else already
// lives there: it shows the address, stores nothing and says why.
TEST(PointerDerefVariant, PageNotFreeStoresNothing)
{
    std::string program = course::program_path("pointer-deref-variant");
    ASSERT_NE(program, "");
    course::Options in_its_folder;
    in_its_folder.cwd = course::program_dir("pointer-deref-variant");
    if (course::windows_program("pointer-deref-variant")) {
        // Under wine the page is wine's own already: VirtualAlloc refuses it,
        // and "%p" prints the address as the Windows C library does.
        course::Result result = course::run("pointer-deref-variant", "", in_its_folder);
        course::expect_result(result, "アドレス=000000000061fe44\n",
                              "★このアドレスのメモリを確保できません\n", 1);
        return;
    }
    in_its_folder.env = {"PAGE_REFUSED_RUN=" + program};
    const char* chosen = getenv("COURSE_PROGRAM");
    std::string saved = chosen ? chosen : "";

    setenv("COURSE_PROGRAM", PAGE_REFUSED, 1);
    course::Result result = course::run("pointer-deref-variant", "", in_its_folder);
    if (chosen) {
        setenv("COURSE_PROGRAM", saved.c_str(), 1);
    } else {
        unsetenv("COURSE_PROGRAM");
    }

    if (result.status == 125) {
        GTEST_SKIP() << "cannot refuse the page here: " << result.err;
    }
    course::expect_result(result, "アドレス=0x61fe44\n",
                          "★このアドレスのメモリを確保できません\n", 1);
}

}  // namespace
