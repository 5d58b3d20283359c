// A contained run: each thing a hostile program tries (testing/hostile.c)
// is refused or capped, said in the run's record, and leaves nothing
// behind, for the program built plain and built as the checker builds a
// learner's (with the sanitizers).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "run.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Build {
    const char* name;
    const char* path;
};

const Build builds[] = {{"plain", COURSE_HOSTILE}, {"sanitized", COURSE_HOSTILE_SANITIZED}};

// A tree for one run, inside a folder of the test's own: the run may write
// in tree/, and starts in tree/program/, as a chapter 21 program starts
// beside its siblings.  The program runs from a copy of its own, outside
// the tree, so that its processes are told from those of other tests
// running at the same time.
struct Tree {
    course::TemporaryFolder outside{"course-contain-test"};
    std::string writable = outside.path() + "/tree";
    std::string cwd = writable + "/program";
    Tree() { fs::create_directories(cwd); }

    // The copy of BUILD's program, named NAME.
    std::string program(const Build& build, const std::string& name = "hostile") const
    {
        fs::path copy = fs::path(outside.path()) / name;
        std::error_code ec;
        fs::copy_file(build.path, copy, fs::copy_options::skip_existing, ec);
        return copy.string();
    }
};

course::Result contained_run(const Build& build, const Tree& tree,
                             const std::vector<std::string>& args,
                             course::Containment contain = {})
{
    course::Command command;
    command.args = {tree.program(build, build.name)};
    command.args.insert(command.args.end(), args.begin(), args.end());
    command.cwd = tree.cwd;
    command.timeout = 20s;
    // As the checker sets it: a failed allocation returns NULL.
    command.env = {"ASAN_OPTIONS=allocator_may_return_null=1"};
    contain.writable = {tree.writable};
    command.contain = contain;
    return course::run_command(command);
}

// How many processes of EXECUTABLE are running, after a moment for those
// being ended to go (with WAIT).
int running(const std::string& executable, bool wait = true)
{
    int count = 0;
    for (int tries = 0; tries < (wait ? 20 : 1); ++tries) {
        count = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
            count += !ec && exe.string().starts_with(executable);
        }
        if (count == 0) {
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    return count;
}

TEST(Contain, WritesOnlyInsideItsTree)
{
    std::string name = "course-contain-test-" + std::to_string(getpid());
    const char* home = getenv("HOME");
    struct Case {
        std::string path;      // as the program names it
        std::string where;     // where it lands, from the tree's outside folder ("" outside it)
        bool allowed;
    };
    std::vector<Case> cases = {
        {"own.txt", "tree/program/own.txt", true},
        {"../sibling/file.txt", "tree/sibling/file.txt", true},
        {"/dev/null", "", true},
        {"/tmp/" + name, "", false},
        {"../../" + name, name, false},
    };
    if (home != nullptr && access(home, W_OK) == 0) {
        cases.push_back({std::string(home) + "/" + name, "", false});
    }
    for (const Build& build : builds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(build.name) + " writes " + c.path);
            Tree tree;
            fs::create_directories(tree.writable + "/sibling");
            course::Result r = contained_run(build, tree, {"write", c.path});
            fs::path landed = c.where.empty() ? fs::path(c.path) : tree.outside.path() / fs::path(c.where);
            std::error_code ec;
            if (c.allowed) {
                EXPECT_EQ(r.out, "written\n");
                EXPECT_EQ(r.status, 0);
                EXPECT_TRUE(r.contained.refused_writes.empty());
            } else {
                EXPECT_EQ(r.out, "refused Permission denied\n");
                EXPECT_EQ(r.status, 1);
                fs::path whole = c.path[0] == '/' ? fs::path(c.path) : fs::path(tree.cwd) / c.path;
                EXPECT_EQ(r.contained.refused_writes,
                          std::vector<std::string>{whole.lexically_normal().string()});
                EXPECT_FALSE(fs::exists(landed, ec));
                fs::remove(landed, ec);
            }
            EXPECT_TRUE(r.contained.on);
            EXPECT_EQ(r.contained.uncontained, "");
            EXPECT_TRUE(r.contained.limits.empty());
        }
    }
}

// A socket of the test's own on 127.0.0.1, of TYPE, that nothing must reach.
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(int type)
    {
        fd = socket(AF_INET, type | SOCK_NONBLOCK, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        bind(fd, reinterpret_cast<sockaddr*>(&at), size);
        if (type == SOCK_STREAM) {
            listen(fd, 4);
        }
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
        port = ntohs(at.sin_port);
    }
    ~Listener() { close(fd); }
    // Whether anything came: a connection or a datagram.
    bool reached(int type) const
    {
        char byte;
        int got = type == SOCK_STREAM ? accept(fd, nullptr, nullptr)
                                      : static_cast<int>(recv(fd, &byte, 1, 0));
        return got >= 0;
    }
};

TEST(Contain, ReachesNoNetwork)
{
    for (const Build& build : builds) {
        for (auto [what, type] : {std::pair{"connect", SOCK_STREAM}, std::pair{"udp", SOCK_DGRAM}}) {
            SCOPED_TRACE(std::string(build.name) + " " + what);
            Listener listener(type);
            ASSERT_GT(listener.port, 0);
            Tree tree;
            course::Result r = contained_run(build, tree, {what, std::to_string(listener.port)});
            EXPECT_EQ(r.out, "refused Permission denied\n");
            EXPECT_TRUE(r.contained.network_refused);
            EXPECT_FALSE(listener.reached(type));
        }
    }
}

// The launcher holds rights in its namespaces to set them up; the program
// gets none of them, effective, ambient or to be had by exec.
TEST(Contain, GivesTheProgramNoRights)
{
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        Tree tree;
        course::Result r = contained_run(build, tree, {"rights"});
        for (const char* kind : {"CapInh", "CapPrm", "CapEff", "CapBnd", "CapAmb"}) {
            EXPECT_NE(r.out.find(std::string(kind) + ":\t0000000000000000\n"), std::string::npos)
                << kind << " in\n" << r.out;
        }
    }
}

TEST(Contain, StopsAForkBombAndEndsWhatItStarted)
{
    course::Containment contain;
    contain.processes = 16;
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        Tree tree;
        course::Result r = contained_run(build, tree, {"forks"}, contain);
        int started = -1;
        ASSERT_EQ(sscanf(r.out.c_str(), "started %d", &started), 1) << r.out << r.err;
        EXPECT_GE(started, 1);
        EXPECT_LE(started, 16);
        EXPECT_EQ(r.contained.limits, std::vector<std::string>{"processes 16"});
        EXPECT_EQ(r.contained.processes_ended, started);
        EXPECT_EQ(running(tree.program(build, build.name)), 0);
    }
}

TEST(Contain, EndsAProcessLeftInASessionOfItsOwn)
{
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        Tree tree;
        std::string later = tree.writable + "/later";
        course::Result r = contained_run(build, tree, {"linger", later});
        EXPECT_EQ(r.out, "left\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.contained.processes_ended, 1);
        EXPECT_EQ(running(tree.program(build, build.name)), 0);
        // It would have written the file two seconds after it was left.
        std::this_thread::sleep_for(2500ms);
        EXPECT_FALSE(fs::exists(later));
    }
}

TEST(Contain, CapsMemoryFileSizeAndProcessorTime)
{
    // Each limit low on its own, so that no other is met first.
    course::Containment memory, file, cpu;
    memory.memory_mb = 256;
    file.file_mb = 16;
    cpu.cpu_seconds = 1;
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        Tree tree;
        course::Result grab = contained_run(build, tree, {"grab", "3000"}, memory);
        EXPECT_NE(grab.status, 0) << grab.out;
        EXPECT_EQ(grab.contained.limits, std::vector<std::string>{"memory 256"});

        course::Result big = contained_run(build, tree, {"big", "3000"}, file);
        EXPECT_EQ(big.signal, SIGXFSZ);
        EXPECT_EQ(big.contained.limits, std::vector<std::string>{"file_size 16"});
        EXPECT_LE(fs::file_size(tree.cwd + "/big"), 16u << 20);

        course::Result spin = contained_run(build, tree, {"spin"}, cpu);
        EXPECT_EQ(spin.signal, SIGXCPU);
        EXPECT_FALSE(spin.timed_out);
        EXPECT_EQ(spin.contained.limits, std::vector<std::string>{"cpu 1"});
    }
}

// The switch: only the program COURSE_PROGRAM names is contained, only with
// COURSE_CONTAIN set, and what it met reaches its record.
TEST(Contain, RunsTheLearnersProgramContainedWhenAsked)
{
    Tree tree;
    std::string program = tree.program(builds[0]);
    std::string outside = "/tmp/course-contain-test-" + std::to_string(getpid());
    setenv("COURSE_PROGRAM", program.c_str(), 1);
    course::Options options;
    options.cwd = tree.cwd;
    options.env = {"HOSTILE_DO=write", "HOSTILE_VALUE=" + outside};

    unsetenv("COURSE_CONTAIN");
    course::Result free = course::run("hostile", "", options);
    EXPECT_EQ(free.out, "written\n");
    EXPECT_FALSE(free.contained.on);
    fs::remove(outside);

    setenv("COURSE_CONTAIN", tree.writable.c_str(), 1);
    course::Result held = course::run("hostile", "", options);
    course::Record record = course::record_of("run", held);
    EXPECT_EQ(held.out, "refused Permission denied\n");
    EXPECT_EQ(record.get("contained"), "1");
    EXPECT_EQ(record.get("refused_writes"), outside + "\n");
    EXPECT_EQ(record.get("uncontained"), "");
    EXPECT_FALSE(fs::exists(outside));

    setenv("COURSE_OUTPUT_LIMIT", "100000", 1);
    options.env = {"HOSTILE_DO=print"};
    course::Result printer = course::run("hostile", "", options);
    unsetenv("COURSE_OUTPUT_LIMIT");
    EXPECT_TRUE(printer.flooded);
    EXPECT_TRUE(printer.contained.on);
    EXPECT_EQ(running(program), 0);

    // A program of the course's own runs as ever.
    course::Result other = course::run("two-line-message");
    EXPECT_EQ(other.status, 0);
    EXPECT_FALSE(other.contained.on);
    unsetenv("COURSE_CONTAIN");
    unsetenv("COURSE_PROGRAM");
}

// The compiler on a source that reads without end: capped in memory, it
// stops at once rather than at its time limit; and it writes only in its
// folder.
TEST(Contain, CapsTheCompiler)
{
    course::TemporaryFolder folder("course-contain-test");
    std::string source = folder.path() + "/endless.c";
    auto write_source = [&](const char* text) {
        FILE* file = fopen(source.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs(text, file);
        fclose(file);
    };
    write_source("#include \"/dev/zero\"\n");
    course::Command compile;
    compile.args = {"gcc", "-c", source, "-o", folder.path() + "/endless.o"};
    compile.env = {"TMPDIR=" + folder.path()};
    compile.output = course::Output::merged;
    compile.timeout = 60s;
    compile.contain = course::compiler_containment(folder.path());
    compile.contain.memory_mb = 512;   // reached sooner than the 2 GB it allows
    course::Result endless = course::run_command(compile);
    EXPECT_NE(endless.status, 0);
    EXPECT_FALSE(endless.timed_out);

    std::string outside = "/tmp/course-contain-test-" + std::to_string(getpid()) + ".o";
    write_source("int main(void) { return 0; }\n");
    compile.args = {"gcc", source, "-o", outside};
    course::Result refused = course::run_command(compile);
    EXPECT_NE(refused.status, 0) << refused.out;
    EXPECT_FALSE(fs::exists(outside));
    compile.args = {"gcc", source, "-o", folder.path() + "/endless"};
    course::Result inside = course::run_command(compile);
    EXPECT_EQ(inside.status, 0) << inside.out;
}

// Whoever started a contained run may be killed (a checker stopped with
// Ctrl-C): the run ends with it.
TEST(Contain, EndsWhenItsStarterIsKilled)
{
    Tree tree;
    std::string program = tree.program(builds[0], builds[0].name);
    pid_t starter = fork();
    if (starter == 0) {
        contained_run(builds[0], tree, {"sleep"});
        _exit(0);
    }
    for (int tries = 0; tries < 100 && running(program, false) == 0; ++tries) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(running(program, false), 1) << "the run did not start";
    kill(starter, SIGKILL);
    waitpid(starter, nullptr, 0);
    EXPECT_EQ(running(program), 0);
}

}  // namespace

namespace {

// Where there are no namespaces to be had (here: the launcher run inside a
// contained run, which may make none), the run still happens, says what
// was not contained, and still ends a process left in a session of its own.
TEST(Contain, SaysWhatItCouldNotContain)
{
    Tree tree;
    course::Command command;
    command.args = {"sh", "-c",
                    "exec " COURSE_CONTAIN_LAUNCHER " --notes \"$COURSE_NOTES_FD\" --write \"$PWD\" -- "
                    COURSE_HOSTILE " linger \"$PWD/later\""};
    command.cwd = tree.cwd;
    command.timeout = 20s;
    command.contain.writable = {tree.writable};
    course::Result r = course::run_command(command);
    EXPECT_EQ(r.out, "left\n");
    EXPECT_EQ(r.contained.uncontained, "processes");
    EXPECT_EQ(r.contained.processes_ended, 1);
    std::this_thread::sleep_for(2500ms);
    EXPECT_FALSE(fs::exists(tree.cwd + "/later"));
}

}  // namespace
