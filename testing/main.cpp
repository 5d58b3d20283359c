// The main of every test program.  With COURSE_REPORT set, a listener
// records each test's start and end, and each failed check that no helper
// has recorded itself, so a report can tell which tests ran which program.
#include <gtest/gtest.h>

#include "course_test.h"
#include "report.h"

namespace {

class Reporter : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override
    {
        course::Record record{"test", {}};
        record.add("suite", info.test_suite_name());
        record.add("name", info.name());
        record.add("param", info.value_param() ? info.value_param() : "");
        bool bad_input = course::role_of(info.test_suite_name()) == course::Role::bad_input;
        record.add("role", bad_input ? "bad-input" : "main");
        course::report(record);
    }

    void OnTestPartResult(const testing::TestPartResult& part) override
    {
        if (!part.failed() || course::ReportedCheck::active()) {
            return;
        }
        course::Record record{"failure", {}};
        record.add("file", part.file_name() ? part.file_name() : "");
        record.add("line", std::to_string(part.line_number()));
        record.add("message", part.message());
        course::report(record);
    }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        const testing::TestResult* result = info.result();
        course::Record record{"end", {}};
        record.add("result", result->Skipped() ? "skipped"
                             : result->Failed() ? "failed"
                                                : "passed");
        course::report(record);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (course::reporting()) {
        testing::UnitTest::GetInstance()->listeners().Append(new Reporter);
    }
    return RUN_ALL_TESTS();
}
