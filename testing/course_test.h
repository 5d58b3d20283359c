// Tables of cases for the chapter tests: each case runs one program with
// one input and states every byte it must print and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run.h"

namespace course {

// A run with the whole input typed ahead.
struct Case {
    std::string program;
    std::string label;   // what the case shows; part of the test's name
    std::string input;
    std::string out;
    std::string err = "";
    int status = 0;
};

// A run whose replies are typed only once each prompt has arrived.
struct Dialogue {
    std::string program;
    std::string label;
    std::vector<Step> steps;
    std::string out;     // the whole standard output of the run
    std::string err = "";
    int status = 0;
};

// The test's name: program and label as test_name (report.h) makes it.
template <typename T>
std::string case_name(const testing::TestParamInfo<T>& info)
{
    return test_name(info.param.program, info.param.label);
}

inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.program << " (" << c.label << ")";
}

inline void PrintTo(const Dialogue& d, std::ostream* os)
{
    *os << d.program << " (" << d.label << ")";
}

// TEXT with every address that "%p" printed replaced by "<address>": 0x and
// lower-case hex digits (Linux), or 16 hex digits without 0x, in either
// case (Windows).  The addresses go into FOUND in order.  The rest of the
// text can then be compared byte for byte.
std::string mask_addresses(const std::string& text, std::vector<std::string>& found);

// ERR without the warning a sanitizer build adds when malloc, told to
// return a null pointer rather than stop (allocator_may_return_null=1),
// is asked for more than it can ever give:
//     ==PID==WARNING: AddressSanitizer failed to allocate 0x... bytes
// The line is the sanitizer's, not the program's.  It is dropped whenever
// the program was built with the sanitizer, whether or not the tests were
// (a learner's program under ./course check is; no other program prints it).
std::string without_sanitizer_warning(const std::string& err);

// Checks that the program ended by itself with STATUS and printed exactly
// OUT and ERR.
void expect_result(const Result& result, const std::string& out,
                   const std::string& err = "", int status = 0);

void expect_case(const Case& c, const Options& options = {});
void expect_dialogue(const Dialogue& d, const Options& options = {});

}  // namespace course
