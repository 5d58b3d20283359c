// A record of what the tests saw, for tools that explain a failure to a
// learner (./course check).  When COURSE_REPORT names a file, the test
// helpers append to it one record per test begun and ended, per program
// run, per output or file compared, and per other failed check.  Without
// COURSE_REPORT nothing is written.
//
// A record is its kind on a line, then fields, each as
//     NAME LENGTH\n BYTES\n
// and a line "." that ends it.  Bytes are written as they are, so outputs
// with any byte in them survive.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace course {

struct Record {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;

    // The field NAME, or "" when there is none.
    std::string get(const std::string& name) const;
    void add(const std::string& name, const std::string& value)
    {
        fields.emplace_back(name, value);
    }
};

// The name a table's row of tests is given: program and label, with every
// other character an '_'.  A report reader finds a program's rows by it.
std::string test_name(const std::string& program, const std::string& label);

// True when COURSE_REPORT asks for records.
bool reporting();

// Appends RECORD to the file COURSE_REPORT names, if it names one.
void report(const Record& record);

// While one of these lives, failed checks are already in a record of
// their own, and the test's listener leaves them out of the report.
class ReportedCheck {
public:
    ReportedCheck() { ++depth_; }
    ~ReportedCheck() { --depth_; }
    ReportedCheck(const ReportedCheck&) = delete;
    ReportedCheck& operator=(const ReportedCheck&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Every record in TEXT, the contents of a report file, in order.  A record
// cut short at the end (its writer was killed) is left out.
std::vector<Record> parse_report(const std::string& text);

}  // namespace course
