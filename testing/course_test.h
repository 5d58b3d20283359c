// Tables of cases for the chapter tests: each case runs one program with
// one input and states every byte it must print and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <functional>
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

// A test shows either the program's main behaviour or its answer to bad
// input (a word where a number belongs, a file missing or damaged); a
// report says which, so that a learner mends the main behaviour first.
// Every test answers for the main behaviour unless its suite is marked.
enum class Role { main, bad_input };

// Marks each test of SUITE (as GoogleTest names it: "Suite", or
// "Group/Suite") as an answer to bad input.
bool answers_bad_input(const std::string& suite);

// What the tests of SUITE show; a suite "Prefix/Suite" of
// INSTANTIATE_TEST_SUITE_P counts as "Suite" too.
Role role_of(const std::string& suite);

// Adds one test, named SUITE.NAME, that runs BODY; SHOWN is its parameter
// as GoogleTest lists it.  Tests are made here, at run time, rather than by
// GoogleTest's parameterised templates in every test file, which took most
// of the time it took to build the tests.
void add_test(const std::string& suite, const std::string& name, const std::string& shown,
              const char* file, int line, std::function<void()> body);

// Adds each row of TABLE (with a program and a label, as Case has) as a test
// GROUP/SUITE.TEST/program_label that runs CHECK on the row.  It is listed
// as "program (label)", or "program" where the label is empty.  A row with
// a label only is named and listed by its label.
template <typename Table, typename Check>
bool add_tests(const char* group, const char* suite, const char* test, const Table& table,
               const char* file, int line, Check check)
{
    for (const auto& row : table) {
        std::string name, shown = row.label;
        if constexpr (requires { row.program; }) {
            name = test_name(row.program, row.label);
            shown = row.label.empty() ? row.program : row.program + " (" + row.label + ")";
        } else {
            name = test_name(row.label, "");
        }
        add_test(std::string(group) + "/" + suite, std::string(test) + "/" + name, shown, file,
                 line, [&row, check] { check(row); });
    }
    return true;
}

// A table of Cases or Dialogues is checked by default with expect_case or
// expect_dialogue.
inline void expect_row(const Case& c) { expect_case(c); }
inline void expect_row(const Dialogue& d) { expect_dialogue(d); }

template <typename Table>
bool add_tests(const char* group, const char* suite, const char* test, const Table& table,
               const char* file, int line)
{
    return add_tests(group, suite, test, table, file, line,
                     [](const auto& row) { expect_row(row); });
}

}  // namespace course

// COURSE_TESTS(GROUP, SUITE, TEST, TABLE [, CHECK]): each row of TABLE
// becomes the test GROUP/SUITE.TEST/program_label, which runs CHECK on it
// (for a Case or a Dialogue, by default, that the program prints exactly
// what the row says).
#define COURSE_TESTS(group, suite, test, table, ...)                          \
    [[maybe_unused]] const bool group##_##suite##_added = course::add_tests( \
        #group, #suite, #test, table, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__)

// COURSE_BAD_INPUT_TESTS(GROUP, SUITE, TEST, TABLE [, CHECK]): a table, as
// COURSE_TESTS makes it, whose rows are answers to bad input.
#define COURSE_BAD_INPUT_TESTS(group, suite, test, table, ...)                          \
    COURSE_TESTS(group, suite, test, table __VA_OPT__(, ) __VA_ARGS__);                 \
    [[maybe_unused]] const bool group##_##suite##_bad_input = course::answers_bad_input( \
        #group "/" #suite)

// COURSE_BAD_INPUT_SUITE(SUITE): the tests of SUITE (TEST or TEST_P) are
// answers to bad input.
#define COURSE_BAD_INPUT_SUITE(suite) \
    [[maybe_unused]] const bool suite##_answers_bad_input = course::answers_bad_input(#suite)
