// Every program against input no one should type: it must end by itself in
// time, not be killed by a signal, and end with 0 or with a status and a
// message on standard error that the program is known to give.  Under the
// sanitizers, any report they make lands on standard error and fails the
// check too.
#include "course_test.h"
#include "sandbox.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Program {
    std::string name;
    std::string chapter;
    std::vector<std::string> data;   // the files it ships beside it
};

const Program programs[] = {
#include "programs.inc"
};

// An end a program may come to, besides status 0 with nothing on stderr.
struct Outcome {
    int status;
    std::string err;
    bool operator<(const Outcome& other) const
    {
        return std::tie(status, err) < std::tie(other.status, other.err);
    }
};

const std::string cannot_open = "★ファイルを開けません";

std::set<Outcome> allowed(const Program& program)
{
    std::set<Outcome> outcomes = {{0, ""}};
    if (program.chapter == "chapter21") {
        outcomes.insert({1, cannot_open});
    }
    static const std::map<std::string, std::set<Outcome>> more = {
        // A negative count asks malloc for more than there is.
        {"dynamic-int-array", {{1, ""}}},
        // A count below 1, or one no memory can hold, is refused.
        {"variable-array-stats", {{1, "★データ数は1以上にしてください\n"},
                                  {1, "★データ数が多すぎます\n"}}},
    };
    auto found = more.find(program.name);
    if (found != more.end()) {
        outcomes.insert(found->second.begin(), found->second.end());
    }
    return outcomes;
}

struct Input {
    std::string label;
    std::string bytes;
};

std::vector<Input> hostile_inputs()
{
    std::vector<Input> inputs = {
        {"empty", ""},
        {"letters", "abc\nxyz\nq\n"},
        {"letters after numbers", "12 7 abc 34\n"},
        {"beyond int", "99999999999999999999\n-99999999999999999999\n2147483648\n-2147483649\n"},
        // Led by a count no array can have, then sums past both ends of int.
        {"int limits", "-2147483648\n2147483647\n2147483647\n-2147483648\n-2147483648\n-1\n"},
        {"huge doubles", "1e308\n1e308\n-1e308\n1e-320\n"},
        {"zeros", "0\n0\n0\n0\n0\n"},
        {"negatives", "-1\n-5\n-100\n-7\n"},
        {"long line", std::string(100000, 'a') + "\n"},
        {"long number", std::string(100000, '9') + "\n"},
        {"nul bytes", std::string("1\0 2\n\0\0\n", 8)},
        {"invalid utf-8", "\xff\xfe\xc3\x28 \xe3\x81\n\x80\n"},
        {"white space only", " \t\n\n  \r\n\v\f\n"},
    };
    // A small first number, as a count would be, then numbers and
    // near-numbers at random, the same every run.
    const char* words[] = {"0", "-0", "+1", "1.5", "-2.25", "0x1F", "010", "1e3",
                           "x", "。", "3,4", "--1", "2147483647", "-2147483648"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::string bytes = std::to_string(random() % 12 + 1) + "\n";
        for (int i = 0; i < 24; ++i) {
            switch (random() % 4) {
            case 0: bytes += std::to_string(static_cast<int>(random() % 201) - 100); break;
            case 1: bytes += std::to_string(static_cast<int32_t>(random())); break;
            case 2: bytes += std::to_string(static_cast<double>(random() % 100000) / 100); break;
            default: bytes += words[random() % std::size(words)]; break;
            }
            bytes += (random() % 3 == 0) ? " " : "\n";
        }
        inputs.push_back({"random " + std::to_string(seed), bytes});
    }
    return inputs;
}

// The programs of chapter 21 with the files each ships.
void ship_chapter21(const course::Sandbox& sandbox)
{
    for (const Program& program : programs) {
        if (program.chapter == "chapter21") {
            sandbox.copy_data(program.name, program.data);
        }
    }
}

// Fills a fresh tree with what PROGRAM can reach, so runs neither see nor
// leave the files of other runs: a program of chapter 21 may read and write
// its siblings' files, so it gets the whole chapter; any other program
// gets its own folder.
void ship(const course::Sandbox& sandbox, const Program& program)
{
    if (program.chapter == "chapter21") {
        ship_chapter21(sandbox);
    } else {
        sandbox.copy_data(program.name, program.data);
    }
}

std::string shown(const std::string& bytes)
{
    std::string text = bytes.substr(0, 400);
    return text + (bytes.size() > 400 ? "..." : "");
}

class Sweep : public testing::TestWithParam<Program> {};
COURSE_BAD_INPUT_SUITE(Sweep);

TEST_P(Sweep, SurvivesInputNoOneShouldType)
{
    const Program& program = GetParam();
    std::set<Outcome> outcomes = allowed(program);
    for (const Input& input : hostile_inputs()) {
        SCOPED_TRACE("input: " + input.label);
        course::Sandbox sandbox;
        ship(sandbox, program);
        course::Result r = sandbox.run(program.name, input.bytes);
        r.err = course::without_sanitizer_warning(r.err);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.signal, 0);
        EXPECT_TRUE(outcomes.count({r.status, r.err}))
            << "status " << r.status << ", stderr: " << shown(r.err);
        if (course::reporting() && (!r.failure.empty() || r.signal != 0 || !outcomes.count({r.status, r.err}))) {
            course::report(course::record_of("unexpected", r));   // the run a report explains
        }
        if (r.timed_out) {
            break;   // the rest would each wait out the time limit too
        }
    }
}

// The lines a program is typed, one at each wait: its typical input.
std::vector<std::string> typical_lines(const std::string& name)
{
    std::ifstream file(std::string(COURSE_SOURCE_DIR) + "/bench/inputs/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// At every wait for input, the program has shown all it printed so far:
// the same as when its standard output is not buffered at all.
TEST_P(Sweep, ShowsAllItPrintedWheneverItWaits)
{
    const Program& program = GetParam();
    std::vector<std::string> lines = typical_lines(program.name);
    course::Sandbox flushed_tree, unbuffered_tree;
    ship(flushed_tree, program);
    ship(unbuffered_tree, program);
    course::Options options;
    options.cwd = flushed_tree.dir(program.name);
    course::Stepwise flushed = course::run_stepwise(program.name, lines, options);
    options.cwd = unbuffered_tree.dir(program.name);
    course::Stepwise unbuffered =
        course::run_stepwise(program.name, lines, options, true);
    EXPECT_EQ(flushed.result.failure, "");
    EXPECT_EQ(unbuffered.result.failure, "");
    EXPECT_EQ(flushed.seen, unbuffered.seen);
}

// The files of the programs that read and write them, as each program
// names them from its own folder.
struct FileUse {
    std::string program;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

const FileUse file_uses[] = {
    {"create-data-file", {}, {"data.txt"}},
    {"create-file-in-folder", {}, {"docs/data.txt"}},
    {"person-text-write", {}, {"data.txt"}},
    {"person-text-read-sibling", {"../person-text-write/data.txt"}, {}},
    {"person-text-read", {"data.txt"}, {}},
    {"person-csv-read", {"data.csv"}, {}},
    {"person-list-write", {}, {"person.txt"}},
    {"person-list-read", {"person.txt"}, {}},
    {"person-csv-list-read", {"person.csv"}, {}},
    {"title-list-write", {}, {"data.txt"}},
    {"story-text-print", {"monogatari.txt"}, {}},
    {"story-char-copy", {"monogatari.txt"}, {"copy.txt"}},
    {"story-line-copy", {"../story-text-print/monogatari.txt"}, {"copy.txt"}},
    {"html-bracket-copy", {"sample.html"}, {"sample.txt"}},
    {"html-tag-strip", {"../html-bracket-copy/sample.html"}, {"sample.txt"}},
    {"int-array-dump", {}, {"array.dat"}},
    {"int-array-load", {"../int-array-dump/array.dat"}, {}},
    {"double-array-dump", {}, {"array.dat"}},
    {"person-record-dump", {}, {"person.dat"}},
    {"person-record-load", {"../person-record-dump/person.dat"}, {}},
    {"book-csv-write", {}, {"data.csv"}},
    {"book-csv-to-binary", {"../book-csv-write/data.csv"}, {"book.dat"}},
    {"book-binary-to-array", {"../book-csv-to-binary/book.dat"}, {"bookarray.dat"}},
    {"book-array-print", {"../book-binary-to-array/bookarray.dat"}, {}},
};

// A tree of the file programs where every input is in place: the shipped
// files, and what the writers leave for their readers, in pipeline order.
// The writers run once in a test program, into a tree that each test then
// copies.
void fill_chapter21(const course::Sandbox& sandbox)
{
    static course::Sandbox filled;
    static bool written = false;
    if (!written) {
        ship_chapter21(filled);
        for (const char* writer : {"person-text-write", "int-array-dump", "person-record-dump",
                                   "book-csv-write", "book-csv-to-binary", "book-binary-to-array"}) {
            course::Result r = filled.run(writer);
            ASSERT_EQ(r.status, 0) << writer << ": " << r.err;
        }
        written = true;
    }
    std::error_code ec;
    fs::copy(filled.root(), sandbox.root(), fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "cannot copy " << filled.root() << ": " << ec.message();
}

// A file that one program names, as a path from the root of the tree.
std::string in_tree(const std::string& program, const std::string& path)
{
    return (fs::path(program) / path).lexically_normal().string();
}

struct Damage {
    std::string label;
    std::string (*apply)(const std::string& bytes);
};

const Damage damages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"one byte short", [](const std::string& b) { return b.substr(0, b.size() - (b.empty() ? 0 : 1)); }},
    {"every byte 255", [](const std::string& b) { return std::string(b.size(), '\xff'); }},
    {"every byte 0", [](const std::string& b) { return std::string(b.size(), '\0'); }},
    {"letters", [](const std::string& b) { return std::string(b.size(), 'a'); }},
    {"commas", [](const std::string& b) { return std::string(b.size(), ','); }},
};

class FileSweep : public testing::TestWithParam<FileUse> {};
COURSE_BAD_INPUT_SUITE(FileSweep);

// A missing input ends the program with the message and status 1, having
// printed nothing and left every output as it was.
TEST_P(FileSweep, RefusesAMissingInputFile)
{
    const FileUse& use = GetParam();
    for (const std::string& input : use.inputs) {
        SCOPED_TRACE("missing: " + input);
        course::Sandbox sandbox;
        fill_chapter21(sandbox);
        fs::remove(fs::path(sandbox.root()) / in_tree(use.program, input));
        for (const std::string& output : use.outputs) {
            sandbox.write(in_tree(use.program, output), "left by an earlier run");
        }
        course::Result r = sandbox.run(use.program);
        course::expect_result(r, "", cannot_open, 1);
        for (const std::string& output : use.outputs) {
            EXPECT_EQ(sandbox.read(in_tree(use.program, output)), "left by an earlier run")
                << output;
        }
    }
}

// An input that is empty, cut short or full of rubbish is read as it is:
// the program ends normally, saying nothing on standard error.
TEST_P(FileSweep, ReadsADamagedInputFileWithoutCrashing)
{
    const FileUse& use = GetParam();
    for (const std::string& input : use.inputs) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(input + ": " + damage.label);
            course::Sandbox sandbox;
            fill_chapter21(sandbox);
            std::string path = in_tree(use.program, input);
            sandbox.write(path, damage.apply(sandbox.read(path)));
            course::Result r = sandbox.run(use.program);
            EXPECT_EQ(r.failure, "");
            EXPECT_EQ(r.signal, 0);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
        }
    }
}

// An output that cannot be opened (a folder stands where the file would
// go) ends the program with the message and status 1.
TEST_P(FileSweep, RefusesAnOutputItCannotOpen)
{
    const FileUse& use = GetParam();
    for (const std::string& output : use.outputs) {
        SCOPED_TRACE("blocked: " + output);
        course::Sandbox sandbox;
        fill_chapter21(sandbox);
        std::string path = in_tree(use.program, output);
        fs::remove(fs::path(sandbox.root()) / path);
        sandbox.make_folder(path);
        course::Result r = sandbox.run(use.program);
        course::expect_result(r, "", cannot_open, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileSweep, testing::ValuesIn(file_uses),
                         [](const testing::TestParamInfo<FileUse>& info) {
                             return course::test_name(info.param.program, "");
                         });

INSTANTIATE_TEST_SUITE_P(Programs, Sweep, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& info) {
                             return course::test_name(info.param.name, "");
                         });

}  // namespace
