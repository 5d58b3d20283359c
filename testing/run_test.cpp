// The runner itself: a test of a course program is only as good as these.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#if COURSE_FIXTURE_STATIC
#include <elf.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>

#include "course_test.h"
#include "run.h"

namespace {

using namespace std::chrono_literals;

course::Options timeout(std::chrono::milliseconds limit)
{
    course::Options options;
    options.timeout = limit;
    return options;
}

// Makes the stand-in program the one named "fixture", doing MODE.
void use_fixture(const char* mode)
{
    setenv("COURSE_FIXTURE_MODE", mode, 1);
    setenv("COURSE_PROGRAM", COURSE_FIXTURE, 1);
}

course::Result run_fixture(const char* mode, const std::string& input,
                           course::Options options = {})
{
    use_fixture(mode);
    return course::run("fixture", input, options);
}

TEST(Run, CollectsOutputAndExitStatus)
{
    course::Result r = run_fixture("flushed", "21\n");
    EXPECT_EQ(r.out, "int>42\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.failure, "");
}

TEST(Run, KeepsStandardErrorApart)
{
    course::Result r = run_fixture("errors", "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "message");
    EXPECT_EQ(r.status, 3);
}

TEST(Run, StopsAProgramThatHangs)
{
    course::Result r = run_fixture("hangs", "", timeout(300ms));
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_EQ(r.failure, "timed out");
}

TEST(Run, ReportsTheSignalOfACrash)
{
    course::Result r = run_fixture("crashes", "");
    EXPECT_EQ(r.signal, SIGABRT);
    EXPECT_EQ(r.status, -1);
}

TEST(Run, TimeLimitIsCappedFromTheEnvironment)
{
    setenv("COURSE_TIMEOUT_MS", "200", 1);
    auto start = std::chrono::steady_clock::now();
    course::Result r = run_fixture("hangs", "");
    unsetenv("COURSE_TIMEOUT_MS");
    EXPECT_TRUE(r.timed_out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(Run, StopsAProgramThatPrintsPastTheLimit)
{
    setenv("COURSE_OUTPUT_LIMIT", "100000", 1);
    course::Result r = run_fixture("floods", "");
    unsetenv("COURSE_OUTPUT_LIMIT");
    EXPECT_TRUE(r.flooded);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_EQ(r.failure, "printed more than 100000 bytes");
    EXPECT_GT(r.out.size(), 100000u);
    EXPECT_LT(r.out.size(), 100000u + 65536u);
}

TEST(Run, PassesLargeInputBothWays)
{
    std::string big(1 << 20, 'x');
    big += "\0\xff\n";
    course::Result r = run_fixture("echo", big);
    EXPECT_EQ(r.out.size(), big.size());
    EXPECT_TRUE(r.out == big);
}

TEST(Run, StartsInTheGivenFolder)
{
    std::string tmp = std::filesystem::temp_directory_path().string();
    course::Options options;
    options.cwd = tmp;
    course::Result r = run_fixture("cwd", "", options);
    EXPECT_EQ(std::filesystem::path(r.out), std::filesystem::canonical(tmp));
}

TEST(Run, StartsInTheProgramsFolderByDefault)
{
    course::Result r = run_fixture("cwd", "");
    EXPECT_EQ(std::filesystem::path(r.out),
              std::filesystem::path(COURSE_FIXTURE).parent_path());
}

TEST(Run, SetsVariablesForTheProgramOnly)
{
    course::Options options;
    options.env = {"COURSE_FIXTURE_VALUE=a=b"};
    EXPECT_EQ(run_fixture("env", "", options).out, "a=b");
    EXPECT_EQ(getenv("COURSE_FIXTURE_VALUE"), nullptr);
    EXPECT_EQ(run_fixture("env", "").out, "(unset)");
    // A variable the test has is replaced, not given twice.
    setenv("COURSE_FIXTURE_VALUE", "the test's", 1);
    EXPECT_EQ(run_fixture("env", "", options).out, "a=b");
    EXPECT_EQ(run_fixture("env", "").out, "the test's");
    unsetenv("COURSE_FIXTURE_VALUE");
}

// A program that cannot be started is a failure of the run, said in words,
// not an exit status the program never gave.
// The files this process has open.
size_t open_files()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

TEST(Run, SaysWhyAProgramCannotStart)
{
    size_t open_before = open_files();
    course::Options options;
    options.cwd = "/no-such-folder";
    course::Result r = run_fixture("echo", "", options);
    EXPECT_TRUE(r.failure.starts_with("cannot start ")) << r.failure;
    EXPECT_NE(r.failure.find("/no-such-folder"), std::string::npos) << r.failure;
    EXPECT_EQ(r.status, -1);

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("course-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string text = folder / "fixture";
    std::ofstream(text) << "not a program\n";
    setenv("COURSE_PROGRAM", text.c_str(), 1);
    r = course::run("fixture", "");
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(r.failure.starts_with("cannot start " + text)) << r.failure;
    EXPECT_EQ(r.status, -1);
    // Neither start left a pipe open.
    EXPECT_EQ(open_files(), open_before);
}

TEST(Dialogue, TypesTheReplyAfterAFlushedPrompt)
{
    use_fixture("flushed");
    course::Result r = course::run_dialogue("fixture", {{"int>", "5\n"}});
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.out, "int>10\n");
}

TEST(Dialogue, CatchesAPromptThatIsNotFlushedAtOnce)
{
    use_fixture("unflushed");
    auto start = std::chrono::steady_clock::now();
    course::Result r = course::run_dialogue("fixture", {{"int>", "5\n"}});
    EXPECT_EQ(r.failure,
              "prompt 1 \"int>\" was not visible while the program waited");
    // Seen from the program's wait for input, not from the time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(r.timed_out);
}

TEST(Dialogue, CatchesAPromptThatNeverComes)
{
    use_fixture("errors");
    course::Result r = course::run_dialogue("fixture", {{"int>", "5\n"}});
    EXPECT_EQ(r.failure, "prompt 1 \"int>\" never came: the program ended");
}

#if COURSE_FIXTURE_STATIC
// The reference run puts the program on a terminal; it must show what an
// unbuffered program would at each wait with no help from outside the
// program, since nothing can be preloaded into a statically linked one.
TEST(Stepwise, TheFixtureIsLinkedStaticallyAsTheProgramsAre)
{
    std::ifstream file(COURSE_FIXTURE, std::ios::binary);
    Elf64_Ehdr header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    ASSERT_TRUE(file);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
        file.read(reinterpret_cast<char*>(&segment), sizeof segment);
        ASSERT_TRUE(file);
        EXPECT_NE(segment.p_type, PT_INTERP) << "the fixture names a loader";
    }
}
#endif

struct StepwiseCase {
    const char* mode;
    std::vector<std::string> lines;
    std::vector<std::string> seen_piped;
    std::vector<std::string> seen_unbuffered;
    std::string out;
};

// What a program printed but did not flush is missing at a wait on pipes,
// and there on a terminal, a prompt without a line end too; what it flushed
// is there on both.  Input ends when the lines are used up, on a terminal
// as on a pipe, even for a program that reads on after the end.
TEST(Stepwise, SeesWhatAnUnbufferedProgramWouldShowOnlyOnATerminal)
{
    const StepwiseCase cases[] = {
        {"unflushed", {"7\n"}, {""}, {"int>"}, "int>14\n"},
        {"flushed", {"7\n"}, {"int>"}, {"int>"}, "int>14\n"},
        {"echo", {"a\n", "b\n"}, {"", "", ""}, {"", "a\n", "a\nb\n"}, "a\nb\n"},
        {"reads-past-end", {"a\n"}, {"", ""}, {"", "a\n"}, "a\nend\nend\n"},
    };
    for (const StepwiseCase& c : cases) {
        for (bool unbuffered : {false, true}) {
            SCOPED_TRACE(std::string(c.mode) + (unbuffered ? " on a terminal" : " on pipes"));
            use_fixture(c.mode);
            auto start = std::chrono::steady_clock::now();
            course::Stepwise s = course::run_stepwise("fixture", c.lines, timeout(5s), unbuffered);
            EXPECT_EQ(s.seen, unbuffered ? c.seen_unbuffered : c.seen_piped);
            EXPECT_EQ(s.result.out, c.out);
            EXPECT_EQ(s.result.failure, "");
            EXPECT_EQ(s.result.status, 0);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        }
    }
}

TEST(Lookup, FindsProgramsOfTheBuildTree)
{
    unsetenv("COURSE_PROGRAM");
    std::filesystem::path path = course::program_path("two-line-message");
    EXPECT_EQ(path.filename(), "two-line-message");
    EXPECT_EQ(path.parent_path().parent_path().filename(), "chapter2");
    EXPECT_EQ(course::program_path("no-such-program"), "");
}

TEST(Lookup, ReportsAMissingProgram)
{
    unsetenv("COURSE_PROGRAM");
    course::Result r = course::run("no-such-program");
    EXPECT_EQ(r.failure, "no program named no-such-program");
}

// Each program runs through the command in COURSE_LAUNCHER, split at its
// blanks and looked up in PATH.
TEST(Launcher, RunsEachProgramThroughTheCommand)
{
    setenv("COURSE_LAUNCHER", "env COURSE_FIXTURE_VALUE=launched", 1);
    course::Result r = run_fixture("env", "");
    unsetenv("COURSE_LAUNCHER");
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.out, "launched");
}

// A Windows build: NAME.exe in its folder, whose console text comes in text
// mode.  The stand-in echoes what a Windows program would have written.
TEST(Launcher, FindsWindowsProgramsAndUndoesTheirTextMode)
{
    std::filesystem::path tree =
        std::filesystem::temp_directory_path() / ("course-exe-" + std::to_string(getpid()));
    std::filesystem::create_directories(tree / "chapter2" / "fixture");
    std::filesystem::path exe = tree / "chapter2" / "fixture" / "fixture.exe";
    std::filesystem::copy_file(COURSE_FIXTURE, exe);
    unsetenv("COURSE_PROGRAM");
    setenv("COURSE_BUILD", tree.c_str(), 1);
    setenv("COURSE_FIXTURE_MODE", "echo", 1);
    EXPECT_EQ(course::program_path("fixture"), exe.string());
    course::Result r = course::run("fixture", "line\r\nown CR\r\r\nlast\r");
    unsetenv("COURSE_BUILD");
    std::filesystem::remove_all(tree);
    EXPECT_EQ(r.out, "line\nown CR\r\nlast\r");
}

TEST(Launcher, TextModeLineEnds)
{
    EXPECT_EQ(course::from_text_mode("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(course::from_text_mode("\r\r\n\n\r"), "\r\n\n\r");
    EXPECT_EQ(course::from_text_mode("no line end"), "no line end");
}

// "%p" as the GNU C library and as the Windows C libraries print it.
TEST(MaskAddresses, KnowsBothSpellings)
{
    struct {
        std::string text, masked;
        std::vector<std::string> found;
    } const cases[] = {
        {"p=0x7ffd5e3c9a1c q", "p=<address> q", {"0x7ffd5e3c9a1c"}},
        {"000000000061FE44 --- Hello", "<address> --- Hello", {"000000000061FE44"}},
        {"=000000000061fe44\n", "=<address>\n", {"000000000061fe44"}},
        {"0x 0xg", "0x 0xg", {}},
        {"15 digits 00000000061FE44", "15 digits 00000000061FE44", {}},
        {"17 digits 0000000000061FE44", "17 digits 0000000000061FE44", {}},
        {"in a word 000000000061FE44g x000000000061FE44",
         "in a word 000000000061FE44g x000000000061FE44", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        EXPECT_EQ(course::mask_addresses(c.text, found), c.masked) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

// A sanitized program's warning about a refused huge allocation is not the
// program's output, whether or not the tests themselves are sanitized.
TEST(SanitizerWarning, IsDroppedAndNothingElse)
{
    const std::string warning =
        "==4242==WARNING: AddressSanitizer failed to allocate 0x7fffffff8 bytes\n";
    struct {
        std::string err, kept;
    } const cases[] = {
        {warning, ""},
        {warning + "★メモリが確保できません\n", "★メモリが確保できません\n"},
        {"★前\n" + warning + "★後\n", "★前\n★後\n"},
        {"WARNING: AddressSanitizer failed to allocate 0x10 bytes\n",
         "WARNING: AddressSanitizer failed to allocate 0x10 bytes\n"},
        {"==1==WARNING: AddressSanitizer failed to allocate 0x10 bytes",
         "==1==WARNING: AddressSanitizer failed to allocate 0x10 bytes"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(course::without_sanitizer_warning(c.err), c.kept) << c.err;
    }
}

}  // namespace
