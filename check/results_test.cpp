// A class's results as files: the name each report is given, the CSV to the
// byte, and the JSON and the page where a learner's name or output could
// break them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "results.h"

namespace {

using check::Case;
using check::Class;
using check::Submission;

struct Named {
    std::string submission;
    std::string report;
};

TEST(ReportName, StaysAFileInItsFolder)
{
    const Named names[] = {
        {"taro.c", "taro.c.txt"},
        {"花子", "花子.txt"},
        {"-x.c", "-x.c.txt"},
        {"jiro, jr.c", "jiro, jr.c.txt"},
        {"a\\b:c*?\"<>|.c", "a_b_c______.c.txt"},
        {"line\nbreak\x7f.c", "line_break_.c.txt"},
        {"..", "_...txt"},
        {".hidden.c", "_.hidden.c.txt"},
        {"con.c", "_con.c.txt"},
        {"COM1", "_COM1.txt"},
        {"COM10.c", "COM10.c.txt"},
        {"console.c", "console.c.txt"},
        // Cut to leave room in a file name, never inside a character.
        {std::string(199, 'a') + "花.c", std::string(199, 'a') + ".txt"},
    };
    for (const Named& n : names) {
        EXPECT_EQ(check::report_name(n.submission, {}), n.report) << n.submission;
    }
}

TEST(ReportName, TwoThatWouldBeTheSameAreToldApart)
{
    EXPECT_EQ(check::report_name("a?.c", {"a_.c.txt"}), "a_.c~2.txt");
    EXPECT_EQ(check::report_name("a*.c", {"a_.c.txt", "a_.c~2.txt"}), "a_.c~3.txt");
}

// The labels' Japanese is read from the source tree.
check::Settings settings()
{
    check::Settings s;
    s.source_dir = COURSE_SOURCE_DIR;
    return s;
}

Case one_case(const std::string& label, bool main, bool passed)
{
    return Case{label, main, passed, {}};
}

Submission compiled(const std::string& name, std::vector<Case> cases, double seconds = 1)
{
    Submission s{name, true, {}, seconds};
    s.outcome.program = "two-line-message";
    s.outcome.files = {"class/" + name};
    s.outcome.compiled = true;
    s.outcome.cases = std::move(cases);
    return s;
}

Class a_class()
{
    Class c;
    c.program = "two-line-message";
    c.checked_at = "2024-05-01 13:45";
    c.submissions.push_back(compiled(
        "taro.c", {one_case("no input", true, true), one_case("input left unread", true, false)}, 1.26));
    Submission broken = compiled("a, \"b\"\nc.c", {}, 0.5);
    broken.outcome.compiled = false;
    c.submissions.push_back(broken);
    c.submissions.push_back(Submission{"=1+1.c"});
    return c;
}

TEST(ResultsCsv, ExcelReadsItAsItIs)
{
    // A byte-order mark, CR LF, a field quoted where it must be, a name
    // that would be a formula made text, and the reason where no case ran.
    check::Settings settings = ::settings();
    EXPECT_EQ(check::results_csv(a_class(), settings),
              "\xEF\xBB\xBF"
              "提出物,入力なし,読まれずに残る入力,コンパイル,合格,ケース数,主な動作の合格,主な動作のケース数,時間（秒）\r\n"
              "taro.c,○,×,1,1,2,1,2,1.3\r\n"
              "\"a, \"\"b\"\"\nc.c\",コンパイルできません,コンパイルできません,0,0,0,0,0,0.5\r\n"
              "'=1+1.c,中断,中断,,,,,,\r\n");
    settings.language = check::Language::english;
    std::string english = check::results_csv(a_class(), settings);
    EXPECT_EQ(english.substr(0, english.find('\r')),
              "\xEF\xBB\xBFsubmission,no input,input left unread,compiled,passed,cases,main passed,main cases,time (s)");
}

TEST(ResultsCsv, ACaseOnlySomeRanHasItsColumn)
{
    // The columns of the fullest submission, main behaviour first; one
    // that ran out of time shows why it has no verdict for the rest.
    Class c;
    c.program = "two-line-message";
    c.submissions.push_back(compiled("slow.c", {one_case("no input", true, false)}));
    c.submissions.back().outcome.complete = false;
    c.submissions.push_back(compiled("full.c", {one_case("no input", true, true),
                                                one_case("survives input no one should type", false, true),
                                                one_case("input left unread", true, true)}));
    std::string csv = check::results_csv(c, settings());
    EXPECT_NE(csv.find("提出物,入力なし,読まれずに残る入力,でたらめな入力でも、異常終了も無限ループもしない,"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\nslow.c,×,時間切れ,時間切れ,1,0,1,0,1,1.0\r\n"), std::string::npos) << csv;
}

TEST(ResultsJson, EveryNameAndTextStaysValid)
{
    Class c = a_class();
    c.submissions[0].name = "\xff\x01.c";    // not UTF-8, and a control character
    c.submissions[0].outcome.cases[1].findings.push_back({"stdout-differs"});
    std::string json = check::results_json(c, settings());
    EXPECT_NE(json.find("\"name\": \"\\ufffd\\u0001.c\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"report_file\": \"\\ufffd_.c.txt\""), std::string::npos) << json;
    EXPECT_NE(json.find("{\"label\": {\"ja\": \"入力なし\", \"en\": \"no input\"}, \"main\": true, \"verdict\": \"passed\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"verdict\": \"not-run\", \"reason\": \"not-compiled\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"verdict\": \"not-run\", \"reason\": \"interrupted\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"complete\": false"), std::string::npos) << json;
}

TEST(ResultsPage, OutputThatLooksLikeMarkupStaysData)
{
    // A learner's output in a report could end the page's script early.
    Class c = a_class();
    c.submissions[0].name = "</script><script>alert(1)</script>.c";
    std::string page = check::results_page(c, settings());
    size_t scripts = 0;
    for (size_t at = page.find("</script>"); at != std::string::npos; at = page.find("</script>", at + 1)) {
        ++scripts;
    }
    EXPECT_EQ(scripts, 3u);    // the words, the data and the page's own script
    EXPECT_NE(page.find("\\u003c/script>\\u003cscript>alert(1)"), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(page.find("<title>two-line-message の提出物の結果</title>"), std::string::npos);
    EXPECT_EQ(page.find("{{"), std::string::npos);
}

// --out may name a folder that holds an instructor's own files.
class WriteResults : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/results-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        out_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(out_); }

    static void put(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream stream(path);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    std::filesystem::path out_;
};

TEST_F(WriteResults, ReplacesItsOwnAndLeavesTheRest)
{
    std::string error;
    put(out_ / "notes.txt", "mine");
    ASSERT_TRUE(check::write_results(out_, a_class(), settings(), error)) << error;
    put(out_ / "two-line-message" / "gone.c.txt", "an earlier run's report");
    ASSERT_TRUE(check::write_results(out_, a_class(), settings(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(out_ / "two-line-message" / "gone.c.txt"));
    EXPECT_TRUE(std::filesystem::exists(out_ / "two-line-message" / "taro.c.txt"));
    EXPECT_FALSE(std::filesystem::exists(out_ / "two-line-message" / "=1+1.c.txt"));    // never checked
    EXPECT_EQ(read(out_ / "notes.txt"), "mine");
}

TEST_F(WriteResults, LeavesAFolderOrPageItDidNotMake)
{
    for (const char* theirs : {"two-line-message/main.c", "index.html"}) {
        SCOPED_TRACE(theirs);
        std::filesystem::remove_all(out_);
        put(out_ / theirs, "mine");
        std::string error;
        EXPECT_FALSE(check::write_results(out_, a_class(), settings(), error));
        EXPECT_NE(error.find("は ./course check の結果ではないので、書き換えません"), std::string::npos) << error;
        EXPECT_EQ(read(out_ / theirs), "mine");
        EXPECT_FALSE(std::filesystem::exists(out_ / "two-line-message" / "results.json"));
    }
}

}  // namespace
