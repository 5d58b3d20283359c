// The learner's mistakes as the compiler shows them, on the real output of
// gcc and of clang for a small wrong program each (check/fixtures): which
// hint, where, with what; the learner's files themselves; a line quoted.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "diagnose.h"
#include "source.h"

namespace {

namespace fs = std::filesystem;
using check::Finding;
using check::Language;
using check::Place;
using check::Source;

// Fixture paths are resolved from the course source tree, so the tests do not depend on the
// directory they are run from.
const std::string fixtures = COURSE_SOURCE_DIR "/check/fixtures";

// Built on getline, so "a  b" gives an empty middle part, a trailing separator adds no empty last
// part, and an empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) {
        parts.push_back(part);
    }
    return parts;
}

// Each fixture is read alone and its first Source kept; the name is then set to the path under the
// fixtures, which is what the findings must report as their file (the Shift_JIS test expects
// "two-line-message/shift-jis.c").
std::vector<Source> sources_of(const std::vector<std::string>& files)
{
    std::vector<Source> sources;
    for (const std::string& file : files) {
        // read_sources is given the full path so the file can be found from any working directory.
        Source source = check::read_sources({fixtures + "/" + file})[0];
        source.name = file;
        sources.push_back(source);
    }
    return sources;
}

// What COMPILER says of FILES (paths under the fixtures), built as the
// checker builds a program, in the C locale or, with UTF8, in one that has
// gcc quote with ‘’.
std::string compiler_output(std::string compiler, const std::vector<std::string>& files, bool utf8)
{
    // The first file alone decides the language, so a case's files are all C or all C++.
    bool cpp = files[0].ends_with(".cpp");
    if (cpp) {
        // C++ fixtures need the C++ driver of the same compiler so the standard library links.
        compiler = compiler == "gcc" ? "g++" : "clang++";
    }
    // mkdtemp fills in the X's in place, so the buffer must be writable; the built program goes
    // there rather than among the fixtures.
    char folder[] = "/tmp/diagnose_test.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return "mkdtemp failed";
    }
    // The cd makes the compiler name files by the same relative paths that sources_of gives.
    // Unsetting LANGUAGE and fixing LC_ALL keep the messages untranslated; C gives plain quotes,
    // and C.UTF-8 lets gcc quote with ‘’.
    std::string command = "cd " + fixtures + " && env -u LANGUAGE LC_ALL=" + (utf8 ? "C.UTF-8 " : "C ") +
                          compiler + (cpp ? " -std=c++20" : " -std=c17") +
                          " -g -O1 -fno-omit-frame-pointer -Wall -Wextra -Wimplicit-fallthrough"
                          " -fdiagnostics-color=never -I" COURSE_SOURCE_DIR "/common -o " +
                          folder + "/program";
    for (const std::string& file : files) {
        command += " " + file;
    }
    // Diagnostics go to stderr, so it is merged into the pipe. -lm comes after the files so the
    // linker can resolve their math calls.
    command += " -lm 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reading stops when fread returns 0; appending exactly n bytes keeps the output byte for
        // byte.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        // The exit status is ignored, since most fixtures are meant to fail to compile.
        pclose(pipe);
    }
    // Removes the built program along with the folder, whether or not the compile succeeded.
    fs::remove_all(folder);
    return output;
}

// ---- Each hint on the compilers' real output ----------------------------------

struct Expected {
    std::string kind;
    int line;
    // For the full-width semicolon case this is 21, counting each wide character as one.
    int column;    // in characters
    // Defaults to empty so rows whose hint takes no arguments can leave it out.
    std::vector<std::string> args = {};
};

// Lets gtest print both vectors readably when the comparison in the test fails.
std::ostream& operator<<(std::ostream& out, const Expected& e)
{
    out << e.kind << " " << e.line << ":" << e.column;
    for (const std::string& arg : e.args) {
        out << " {" << arg << "}";
    }
    return out;
}

// EXPECT_EQ on two vectors of Expected needs this.
bool operator==(const Expected& a, const Expected& b)
{
    return a.kind == b.kind && a.line == b.line && a.column == b.column && a.args == b.args;
}

struct Compiled {
    std::string files;       // under the fixtures, separated by spaces
    // With "both", each compiler is run and must give exactly these findings.
    std::string compiler;    // gcc, clang, or both when they agree
    std::vector<Expected> findings;
    // The one true row repeats gcc's unset-variable case so that ‘’ quotes must give the same
    // finding as plain ones.
    bool utf8 = false;       // gcc in a UTF-8 locale
};

std::ostream& operator<<(std::ostream& out, const Compiled& c)
{
    return out << c.compiler << " " << c.files;
}

// Column 0 in the link errors means no column: the linker gives none, and a quoted line then shows
// the line alone. An empty list means compile_findings must say nothing.
const Compiled compiled[] = {
    // Characters that look like code but are not, once per line.
    {"two-line-message/full-width-space.c", "both", {{"full-width-space", 7, 1}}},
    {"two-line-message/full-width-semicolon.c", "both", {{"full-width-character", 6, 21, {"；", ";"}}}},
    {"two-line-message/full-width-parenthesis.c", "both", {{"full-width-character", 6, 11, {"（", "("}}}},
    {"two-line-message/curly-quotes.c", "both", {{"full-width-quote", 7, 12, {"“", "\""}}}},
    {"two-line-message/corner-brackets.c", "both", {{"full-width-quote", 6, 12, {"「", "\""}}}},
    // Windows and Visual Studio.
    {"two-line-message/conio.c", "both", {{"windows-header", 2, 10, {"conio.h"}}}},
    {"two-line-message/windows-sleep.c", "both", {{"windows-header", 2, 10, {"windows.h"}}}},
    {"two-line-message/stdafx.c", "both", {{"visual-studio-header", 1, 10, {"stdafx.h"}}}},
    {"two-line-message/misspelt-header.c", "both", {{"header-not-found", 1, 10, {"stdoi.h"}}}},
    {"two-line-message/getch-without-header.c", "both", {{"windows-function", 8, 5, {"getch", "getchar()"}}}},
    {"two-line-message/sleep-without-header.c", "both", {{"windows-sleep", 7, 5, {"Sleep"}}}},
    {"bmi-classifier/scanf-s.c", "both", {{"windows-function", 10, 5, {"scanf_s", "scanf"}}}},
    {"two-line-message/system-pause.c", "both", {{"system-pause", 9, 5}}},
    // Names: undeclared, misspelt, without their header, not linked.
    {"two-line-message/missing-include.c", "both", {{"missing-include", 3, 5, {"printf", "stdio.h"}}}},
    {"two-line-message/missing-include.cpp", "gcc", {{"missing-include", 3, 10, {"printf", "cstdio"}}}},
    {"two-line-message/missing-include.cpp", "clang", {{"missing-include", 3, 5, {"printf", "cstdio"}}}},
    {"two-line-message/misspelt-function.c", "both", {{"misspelt-function", 7, 5, {"prinft", "printf"}}}},
    {"two-line-message/undeclared-function.c", "both", {{"undeclared-function", 6, 5, {"show_message"}}}},
    {"bmi-classifier/undeclared-name.c", "both", {{"undeclared-name", 14, 21, {"wieght", "weight"}}}},
    {"bmi-classifier/undeclared-name-alone.c", "both", {{"undeclared-name-alone", 13, 5, {"result"}}}},
    {"split-average/main.c", "both", {{"missing-definition", 11, 0, {"average"}}}},
    {"split-average/main.c split-average/two-mains.c split-average/sub.c", "both",
     {{"multiple-definition", 5, 0, {"main"}}}},
    // Shape: main, semicolons and brackets.
    {"two-line-message/void-main.c", "gcc", {{"void-main", 4, 6}}},
    {"two-line-message/void-main.c", "clang", {{"void-main", 4, 1}}},
    {"two-line-message/void-main.cpp", "both", {{"void-main", 4, 1}}},
    {"two-line-message/does-not-compile.c", "both", {{"missing-semicolon", 7, 21}}},
    {"two-line-message/missing-brace.c", "both", {{"unclosed", 6, 33, {"{", "}"}}}},
    {"two-line-message/missing-parenthesis.c", "both", {{"unclosed", 6, 11, {"(", ")"}}}},
    {"two-line-message/extra-brace.c", "both", {{"extra-closing", 10, 1, {"}", "{"}}}},
    // printf and scanf.
    {"bmi-classifier/scanf-without-ampersand.c", "gcc", {{"scanf-without-ampersand", 13, 14}}},
    {"bmi-classifier/scanf-without-ampersand.c", "clang", {{"scanf-without-ampersand", 13, 18}}},
    {"bmi-classifier/int-conversion-for-double.c", "gcc", {{"int-conversion-for-double", 18, 16}}},
    {"bmi-classifier/int-conversion-for-double.c", "clang", {{"int-conversion-for-double", 18, 27}}},
    {"bmi-classifier/double-conversion-for-int.c", "gcc", {{"double-conversion-for-int", 13, 12}}},
    {"bmi-classifier/double-conversion-for-int.c", "clang", {{"double-conversion-for-int", 13, 23}}},
    {"bmi-classifier/scanf-float-for-double.c", "gcc", {{"scanf-float-for-double", 10, 13}}},
    {"bmi-classifier/scanf-float-for-double.c", "clang", {{"scanf-float-for-double", 10, 17}}},
    {"two-line-message/format-mismatch.c", "gcc", {{"format-mismatch", 6, 12}}},
    {"two-line-message/format-mismatch.c", "clang", {{"format-mismatch", 6, 20}}},
    {"two-line-message/too-many-arguments.c", "gcc", {{"too-many-arguments", 6, 12}}},
    {"two-line-message/too-many-arguments.c", "clang", {{"too-many-arguments", 6, 22}}},
    {"two-line-message/missing-argument.c", "gcc", {{"missing-argument", 6, 12}}},
    {"two-line-message/missing-argument.c", "clang", {{"missing-argument", 6, 18}}},
    {"echo-until-end/compare-with-eof.c", "both", {{"compare-with-eof", 8, 12, {"1"}}}},
    // Values and memory.
    {"two-line-message/unset-variable.c", "gcc", {{"unset-variable", 9, 8, {"lines"}}}},
    {"two-line-message/unset-variable.c", "gcc", {{"unset-variable", 9, 8, {"lines"}}}, true},
    {"two-line-message/unset-variable.c", "clang", {{"unset-variable", 9, 9, {"lines"}}}},
    {"bmi-classifier/integer-division.c", "both", {{"integer-division", 13, 33}}},
    {"bmi-classifier/integer-division-printed.c", "both", {{"integer-division", 13, 38}}},
    {"bmi-classifier/assignment-in-condition.c", "gcc", {{"assignment-in-condition", 15, 9}}},
    {"bmi-classifier/assignment-in-condition.c", "clang", {{"assignment-in-condition", 15, 14}}},
    {"language-menu/falls-through.c", "gcc", {{"falls-through", 11, 9}}},
    {"language-menu/falls-through.c", "clang", {{"falls-through", 12, 5}}},
    // gcc alone sees these before the program runs.
    {"two-line-message/double-free.c", "gcc", {{"double-free", 13, 5, {"text"}}}},
    {"two-line-message/use-after-free.c", "gcc", {{"use-after-free", 11, 9}}},
    // Nothing to say of a right program, nor of Shift_JIS (source_findings does).
    {"bmi-classifier/correct.c", "both", {}},
    {"split-average/main.c split-average/sub.c", "both", {}},
    {"two-line-message/shift-jis.c", "both", {}},
    {"two-line-message/byte-order-mark.c", "both", {}},
};

class CompileFindings : public testing::TestWithParam<Compiled> {};

TEST_P(CompileFindings, NameTheMistakeAndItsPlace)
{
    const Compiled& c = GetParam();
    std::vector<std::string> files = split(c.files, ' ');
    // Each row runs once per compiler it names; "both" runs it twice.
    for (std::string compiler : {"gcc", "clang"}) {
        if (c.compiler != "both" && c.compiler != compiler) {
            continue;
        }
        std::string output = compiler_output(compiler, files, c.utf8);
        std::vector<Expected> got;
        // Sources are read again for each run, so character columns are worked out from the
        // learner's files, not from the compiler's columns.
        for (const Finding& f : check::compile_findings(output, sources_of(files))) {
            got.push_back({f.kind, f.place.line, f.place.column, f.args});
            // The compiler's own words, each character as itself.
            EXPECT_EQ(f.evidence.find("<U+"), std::string::npos) << f.evidence;
            EXPECT_EQ(f.place.file.empty(), false) << f.kind;
        }
        // Comparing whole vectors checks order and count as well as content; the raw output is
        // shown to help explain a mismatch.
        EXPECT_EQ(got, c.findings) << compiler << " said:\n" << output;
    }
}

// Test names may hold only letters, digits and '_', so every other character becomes '_': "gcc"
// with "two-line-message/void-main.c" becomes gcc_two_line_message_void_main_c.
INSTANTIATE_TEST_SUITE_P(Fixtures, CompileFindings, testing::ValuesIn(compiled),
                         [](const testing::TestParamInfo<Compiled>& info) {
                             // The _utf8 suffix keeps the two gcc unset-variable rows from getting
                             // the same name.
                             std::string name = info.param.compiler + "_" + info.param.files +
                                                (info.param.utf8 ? "_utf8" : "");
                             for (char& ch : name) {
                                 // isalnum needs a value that fits in unsigned char, hence the
                                 // cast.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// Every row of the table of hints is shown by the fixture it names.
TEST(CompileHints, EachRowIsShownByItsFixture)
{
    // If the file cannot be opened, no line is read, rows stays 0, and the last check fails.
    std::ifstream table(COURSE_COMPILE_HINTS_FILE);
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        std::vector<std::string> fields = split(line, '\t');
        // This skips blank lines and comments, and also the "#define NAME<TAB>expression" lines,
        // since they start with '#'.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        rows++;
        // ASSERT stops at the first malformed row, so later rows are not checked against misread
        // fields.
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_TRUE(fs::exists(fixtures + "/" + fields[3])) << line;
        EXPECT_TRUE(check::known(check::Words{fields[0]})) << line;
        // No compiler case can show not-utf8, since its finding comes from the files themselves.
        bool shown = fields[0] == "not-utf8";   // said by source_findings
        for (const Compiled& c : compiled) {
            for (const Expected& e : c.findings) {
                std::vector<std::string> files = split(c.files, ' ');
                // A row counts as shown when some case expects its slug and lists its fixture
                // among the case's files; the multiple-definition row's fixture, for example, is
                // shown by the three-file split-average case.
                shown = shown || (e.kind == fields[0] && std::find(files.begin(), files.end(), fields[3]) != files.end());
            }
        }
        EXPECT_TRUE(shown) << "no case shows " << fields[0] << " with " << fields[3];
    }
    EXPECT_GT(rows, 0) << "the table was not read";
}

// ---- The files themselves -------------------------------------------------------

TEST(SourceFindings, ShiftJisIsNamedOnceWithItsLineInUtf8)
{
    std::vector<Finding> found = check::source_findings(sources_of({"two-line-message/shift-jis.c"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, "not-utf8");
    EXPECT_EQ(found[0].place.file, "two-line-message/shift-jis.c");
    EXPECT_EQ(found[0].place.line, 6);
    // The file is in Shift_JIS, but the evidence must be the same line as UTF-8 text, without its
    // line end.
    EXPECT_EQ(found[0].evidence, "    printf(\"C言語は\\n\");");
}

TEST(SourceFindings, ByteOrderMarkAndBytesOfNoEncoding)
{
    // Only the first two files are wrong; the third has full-width text in UTF-8, which must pass.
    std::vector<Source> sources = {
        {"bom.c", "bom.c", "\xEF\xBB\xBFint main(void)\n{\n}\n"},
        {"bytes.c", "bytes.c", "int main(void)\n{\n    // \xFF\xFF\n}\n"},
        {"right.c", "right.c", "// 全角も UTF-8 なら\nint main(void) { return 0; }\n"},
    };
    std::vector<Finding> found = check::source_findings(sources);
    // The findings follow the order of the sources: the byte order mark first, then the stray
    // bytes.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, "byte-order-mark");
    EXPECT_EQ(found[0].place.file, "bom.c");
    EXPECT_EQ(found[1].kind, "not-utf8-unknown");
    EXPECT_EQ(found[1].place.line, 3);
}

// ---- A line quoted ---------------------------------------------------------------

struct Quoted {
    // Printed when the case fails, to say which behaviour broke.
    std::string label;
    // The whole file; the place picks out one line of it.
    std::string text;
    Place place;
    // Empty when nothing should be quoted, as for a line the text does not have.
    std::string want;
    // Picks the language of the symbol legend: "記号" in Japanese, "Symbols" in English.
    Language language = Language::japanese;
};

// The wide-character case shows how the ^ is placed. Column 21 falls on ；, after four wide
// characters, so the ^ moves to display column 25. It is ^^ because ； is two columns wide. Tabs
// and full-width spaces are drawn as ⇥ and □, and a legend follows.
const Quoted quoted[] = {
    {"a full-width space shows as □, with the legend", "int a;\n　　a = 1;\n", {"a.c", 2, 1},
     " 2 | □□a = 1;\n"
     "   | ^\n"
     "記号: □ 全角スペース\n"},
    {"wide characters before the culprit push the ^ two columns each",
     "    printf(\"楽しい！\\n\")；\n", {"a.c", 1, 21},
     " 1 |     printf(\"楽しい！\\n\")；\n"
     "   |                         ^^\n"},
    {"a place just past the line's end", "    printf(\"x\")\n", {"a.c", 1, 16},
     " 1 |     printf(\"x\")\n"
     "   |                ^\n"},
    {"no column: the line alone; a CR of a Windows line end left out", "#pragma warning\r\n",
     {"a.c", 1, 0}, " 1 | #pragma warning\n"},
    {"two-digit line numbers keep the margin", std::string(9, '\n') + "\tx = 1;\n", {"a.c", 10, 2},
     " 10 | ⇥x = 1;\n"
     "    |  ^\n"
     "Symbols: ⇥ tab\n",
     Language::english},
    {"no such line", "int a;\n", {"a.c", 3, 1}, ""},
};

class QuotedLine : public testing::TestWithParam<Quoted> {};

TEST_P(QuotedLine, MarksTheCulpritByDisplayWidth)
{
    const Quoted& q = GetParam();
    // The label is streamed into the failure message.
    EXPECT_EQ(check::quoted_line(q.place, q.text, q.language), q.want) << q.label;
}

// Without a name generator, gtest numbers these instances in table order.
INSTANTIATE_TEST_SUITE_P(Lines, QuotedLine, testing::ValuesIn(quoted));

}  // namespace
