/*
 * Checks programs' results for the chapter tests and builds GoogleTest tests from tables at run
 * time. mask_addresses and without_sanitizer_warning reshape printed text so that it can be
 * compared byte for byte. expect_result compares a Result with the expected output, status and
 * leftover processes, and writes a record when reporting is on. role_of reads the suites that
 * answers_bad_input has marked, so a suite marked later counts as main until then.
 */
#include "course_test.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace course {

namespace {

bool hex_digit(char c, bool upper_too)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
           (upper_too && c >= 'A' && c <= 'F');
}

bool word_char(char c)
{
    return hex_digit(c, true) || (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') ||
           c == '_';
}

// The length of the address that "%p" printed at AT, or 0: "0x" and
// lower-case hex digits (the GNU C library), or exactly 16 hex digits of
// either case standing alone (the Windows C libraries).
size_t address_at(const std::string& text, size_t at)
{
    size_t end = at;
    // A "0x" needs at least one lower-case digit: "0x1f," gives 4, and a bare "0x" gives 0.
    if (text.compare(at, 2, "0x") == 0) {
        end = at + 2;
        while (end < text.size() && hex_digit(text[end], false)) {
            end++;
        }
        return end > at + 2 ? end - at : 0;
    }
    // Digits right after a word character belong to a longer word, so they are never an address.
    if (at > 0 && word_char(text[at - 1])) {
        return 0;
    }
    while (end < text.size() && end - at < 16 && hex_digit(text[end], true)) {
        end++;
    }
    // Seventeen hex digits stop the loop at 16 with a hex digit next, so the run is not alone and
    // gives 0.
    bool alone = end == text.size() || !word_char(text[end]);
    return end - at == 16 && alone ? 16 : 0;
}

}  // namespace

std::string mask_addresses(const std::string& text, std::vector<std::string>& found)
{
    std::string masked;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = address_at(text, at);
        if (length > 0) {
            found.push_back(text.substr(at, length));
            masked += "<address>";
            // Skipping the whole address keeps its tail from being scanned again as a shorter
            // match.
            at += length;
        } else {
            masked += text[at++];
        }
    }
    return masked;
}

std::string without_sanitizer_warning(const std::string& err)
{
    const std::string warning = "==WARNING: AddressSanitizer failed to allocate 0x";
    std::string kept;
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find('\n', at);
        // A last line without a newline runs to the end of the text.
        end = end == std::string::npos ? err.size() : end + 1;
        std::string line = err.substr(at, end - at);
        // A line is dropped only when all three tests hold, so a final warning line that lacks its
        // newline is kept.
        bool sanitizer = line.starts_with("==") &&
                         line.find(warning) != std::string::npos &&
                         line.ends_with(" bytes\n");
        if (!sanitizer) {
            kept += line;
        }
        at = end;
    }
    return kept;
}

void expect_result(const Result& result, const std::string& out,
                   const std::string& err, int status)
{
    // A program that left processes running has not ended, whatever it printed.
    bool passed = result.failure.empty() && result.signal == 0 && result.out == out &&
                  result.err == err && result.status == status && result.contained.processes_ended == 0;
    if (reporting()) {
        Record record = record_of("expect", result);
        record.add("expected_out", out);
        record.add("expected_err", err);
        record.add("expected_status", std::to_string(status));
        record.add("passed", passed ? "1" : "0");
        report(record);
    }
    // The record above says all that these would; a report leaves them out.
    ReportedCheck reported;
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.contained.processes_ended, 0) << "processes it left running";
}

void expect_case(const Case& c, const Options& options)
{
    expect_result(run(c.program, c.input, options), c.out, c.err, c.status);
}

namespace {

class TableTest : public testing::Test {
public:
    explicit TableTest(const std::function<void()>& body) : body_(body) {}
    void TestBody() override { body_(); }

private:
    std::function<void()> body_;
};

}  // namespace

namespace {

std::set<std::string>& bad_input_suites()
{
    // A function-local static is built on first use, so marks made by other files' static
    // initialisers never reach a set that is not yet constructed.
    static std::set<std::string> suites;
    return suites;
}

}  // namespace

bool answers_bad_input(const std::string& suite)
{
    bad_input_suites().insert(suite);
    // It returns true so that the macros can use the call to initialise a namespace-scope bool.
    return true;
}

Role role_of(const std::string& suite)
{
    const std::set<std::string>& marked = bad_input_suites();
    // With no slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name;
    // "Group/Suite" gives "Suite".
    std::string last = suite.substr(suite.rfind('/') + 1);
    return marked.contains(suite) || marked.contains(last) ? Role::bad_input : Role::main;
}

void add_test(const std::string& suite, const std::string& name, const std::string& shown,
              const char* file, int line, std::function<void()> body)
{
    // Two rows of one name would be one test to CTest: the table is wrong.
    static std::set<std::string> names;
    // insert reports false for a name already present, which is how a duplicate row is caught.
    if (!names.insert(suite + "." + name).second) {
        std::fprintf(stderr, "%s:%d: two rows make the test %s.%s\n", file, line,
                     suite.c_str(), name.c_str());
        std::exit(1);
    }
    // GoogleTest calls the factory for each run and owns the TableTest it returns; each TableTest
    // holds its own copy of body.
    testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, shown.c_str(), file, line,
                          [body]() -> testing::Test* { return new TableTest(body); });
}

void expect_dialogue(const Dialogue& d, const Options& options)
{
    expect_result(run_dialogue(d.program, d.steps, options), d.out, d.err,
                  d.status);
}

}  // namespace course
