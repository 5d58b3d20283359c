// The records the helpers leave for ./course check.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "course_test.h"
#include "report.h"
#include "sandbox.h"

namespace {

// COURSE_REPORT pointed at a fresh file for the life of the object.
class ReportFile {
public:
    ReportFile()
    {
        // The file is named by this process's id and removed first, so records from an earlier run
        // never show up in records().
        path_ = (std::filesystem::temp_directory_path() /
                 ("course-report-" + std::to_string(getpid()))).string();
        std::filesystem::remove(path_);
        setenv("COURSE_REPORT", path_.c_str(), 1);
    }
    ~ReportFile()
    {
        unsetenv("COURSE_REPORT");
        std::filesystem::remove(path_);
    }
    std::vector<course::Record> records() const
    {
        return course::parse_report(course::read_file(path_));
    }

private:
    std::string path_;
};

TEST(Report, KeepsEveryByteOfAField)
{
    ReportFile file;
    // The length is given because the string holds a NUL. The bytes include a newline, a lone "."
    // line, text shaped like a field header, a NUL and 0xff.
    std::string awkward("a\n.\n3 x\0\xff", 9);
    course::report({"run", {{"out", awkward}, {"status", "0"}}});
    course::report({"end", {{"result", "passed"}}});
    auto records = file.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, "run");
    EXPECT_EQ(records[0].get("out"), awkward);
    EXPECT_EQ(records[0].get("status"), "0");
    EXPECT_EQ(records[1].get("result"), "passed");
    EXPECT_EQ(records[1].get("missing"), "");
}

TEST(Report, LeavesOutARecordCutShort)
{
    // The first record is cut inside its field's bytes. In the second text, "run" has a field
    // header but no bytes and no "." line, so only "end" is kept.
    EXPECT_EQ(course::parse_report("run\nout 5\nab").size(), 0u);
    EXPECT_EQ(course::parse_report("end\nresult 6\npassed\n.\nrun\nout 9\n").size(), 1u);
}

TEST(Report, RecordsARunAndWhatWasExpectedOfIt)
{
    ReportFile file;
    setenv("COURSE_FIXTURE_MODE", "flushed", 1);
    // COURSE_PROGRAM points run at the fixture binary, and the mode variable is read by the
    // fixture itself.
    setenv("COURSE_PROGRAM", COURSE_FIXTURE, 1);
    course::Result r = course::run("fixture", "4\n");
    course::expect_result(r, "int>8\n");
    auto records = file.records();
    // Exactly two records are expected: the run's own, then the expectation's, carrying both the
    // expected and the actual output.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, "run");
    EXPECT_EQ(records[0].get("program"), "fixture");
    EXPECT_EQ(records[0].get("input"), "4\n");
    EXPECT_EQ(records[1].kind, "expect");
    EXPECT_EQ(records[1].get("expected_out"), "int>8\n");
    EXPECT_EQ(records[1].get("out"), "int>8\n");
    EXPECT_EQ(records[1].get("passed"), "1");
}

TEST(Report, RecordsAFileAndWhetherItWasWritten)
{
    ReportFile file;
    course::Sandbox box;
    box.write("a/b.txt", "text\n");
    course::expect_file(box, "a/b.txt", "text\n");
    auto records = file.records();
    // Writing into the sandbox leaves no record; only comparing the file does.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].get("path"), "a/b.txt");
    EXPECT_EQ(records[0].get("exists"), "1");
    EXPECT_EQ(records[0].get("passed"), "1");
}

TEST(Report, NothingIsWrittenWithoutTheVariable)
{
    unsetenv("COURSE_REPORT");
    EXPECT_FALSE(course::reporting());
    // Without the variable, report returns at once, so this call must finish quietly with no file
    // to write to.
    course::report({"run", {}});
}

}  // namespace
