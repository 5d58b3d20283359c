// Every program against input no one should type: it must end by itself in
// time, not be killed by a signal, and end with 0 or with a status and a
// message on standard error that the program is known to give.  Under the
// sanitizers, any report they make lands on standard error and fails the
// check too.
#include "course_test.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Program {
    std::string name;
    std::string chapter;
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
        {"int limits", "2147483647\n2147483647\n-2147483648\n-2147483648\n-1\n2147483647\n"},
        {"huge doubles", "1e308\n1e308\n-1e308\n1e-320\n"},
        {"zeros", "0\n0\n0\n0\n0\n"},
        {"negatives", "-1\n-5\n-100\n-7\n"},
        {"long line", std::string(100000, 'a') + "\n"},
        {"long number", std::string(100000, '9') + "\n"},
        {"nul bytes", std::string("1\0 2\n\0\0\n", 8)},
        {"invalid utf-8", "\xff\xfe\xc3\x28 \xe3\x81\n\x80\n"},
        {"white space only", " \t\n\n  \r\n\v\f\n"},
    };
    // Numbers and near-numbers at random, the same every run.
    const char* words[] = {"0", "-0", "+1", "1.5", "-2.25", "0x1F", "010", "1e3",
                           "x", "。", "3,4", "--1", "2147483647", "-2147483648"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::string bytes;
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

// A fresh copy of the program's chapter, with every data file but no
// executable, so runs neither see nor leave the files of other runs.
class Tree {
public:
    explicit Tree(const Program& program)
    {
        std::string pattern = (fs::temp_directory_path() / "sweep-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::path chapter = fs::path(course::program_dir(program.name)).parent_path();
        for (const auto& folder : fs::directory_iterator(chapter)) {
            fs::path name = folder.path().filename();
            if (!folder.is_directory() || name == "CMakeFiles") {
                continue;
            }
            fs::create_directory(root_ / name);
            for (const auto& item : fs::directory_iterator(folder.path())) {
                if (item.path().filename() != name) {
                    fs::copy(item.path(), root_ / name / item.path().filename(),
                             fs::copy_options::recursive);
                }
            }
        }
        folder_ = (root_ / program.name).string();
    }
    ~Tree() { fs::remove_all(root_); }
    const std::string& folder() const { return folder_; }

private:
    fs::path root_;
    std::string folder_;
};

std::string shown(const std::string& bytes)
{
    std::string text = bytes.substr(0, 400);
    return text + (bytes.size() > 400 ? "..." : "");
}

class Sweep : public testing::TestWithParam<Program> {};

TEST_P(Sweep, SurvivesHostileKeyboardInput)
{
    const Program& program = GetParam();
    std::set<Outcome> outcomes = allowed(program);
    for (const Input& input : hostile_inputs()) {
        SCOPED_TRACE("input: " + input.label);
        Tree tree(program);
        course::Options options;
        options.cwd = tree.folder();
        course::Result r = course::run(program.name, input.bytes, options);
        r.err = course::without_sanitizer_warning(r.err);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.signal, 0);
        EXPECT_TRUE(outcomes.count({r.status, r.err}))
            << "status " << r.status << ", stderr: " << shown(r.err);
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
TEST_P(Sweep, ShowsAllItPrintedWhenItWaits)
{
    const Program& program = GetParam();
    std::vector<std::string> lines = typical_lines(program.name);
    Tree flushed_tree(program), unbuffered_tree(program);
    course::Options options;
    options.cwd = flushed_tree.folder();
    course::Stepwise flushed = course::run_stepwise(program.name, lines, options);
    options.cwd = unbuffered_tree.folder();
    course::Stepwise unbuffered =
        course::run_stepwise(program.name, lines, options, true);
    EXPECT_EQ(flushed.result.failure, "");
    EXPECT_EQ(flushed.seen, unbuffered.seen);
}

INSTANTIATE_TEST_SUITE_P(Programs, Sweep, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Program>& info) {
                             return course::test_name(info.param.name, "");
                         });

}  // namespace
