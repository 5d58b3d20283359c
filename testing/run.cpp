#include "run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

// Not declared by every system's <unistd.h>.
extern char** environ;

namespace course {

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The command put in front of every program, split at its blanks:
// COURSE_LAUNCHER, e.g. "wine" for Windows programs.
std::vector<std::string> course_launcher()
{
    std::vector<std::string> words;
    std::string value = env("COURSE_LAUNCHER");
    size_t at = 0;
    while (at < value.size()) {
        size_t end = value.find(' ', at);
        end = end == std::string::npos ? value.size() : end;
        if (end > at) {
            words.push_back(value.substr(at, end - at));
        }
        at = end + 1;
    }
    return words;
}

// The executable COURSE_PROGRAM names, as program_path gives it.
std::string learners_program()
{
    std::string single = env("COURSE_PROGRAM");
    return single.empty() ? "" : fs::absolute(single).string();
}

using process::Child;
using process::Clock;
using process::close_fd;
using process::finish;
using process::pump;
using process::type_end_of_input;

// The time limit of a run: the one asked for, capped by COURSE_TIMEOUT_MS.
std::chrono::milliseconds time_limit(const Options& options)
{
    long cap = std::atol(env("COURSE_TIMEOUT_MS").c_str());
    if (cap > 0 && cap < options.timeout.count()) {
        return std::chrono::milliseconds(cap);
    }
    return options.timeout;
}

// Leaves a record of the run for a report, when one is asked for.
void report_run(const Result& result)
{
    if (reporting()) {
        report(record_of("run", result));
    }
}

bool begin(const std::string& name, const Options& options, Child& child,
           Result& result, bool terminal = false)
{
    // A program that stops reading must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    result.program = name;
    child.output_limit = std::strtoul(env("COURSE_OUTPUT_LIMIT").c_str(), nullptr, 10);
    std::string path = program_path(name);
    if (path.empty()) {
        result.failure = "no program named " + name;
        return false;
    }
    Command command;
    command.args = course_launcher();
    command.args.push_back(path);
    command.cwd = options.cwd.empty() ? fs::path(path).parent_path().string() : options.cwd;
    command.env = options.env;
    command.kept = static_cast<size_t>(-1);
    command.own_group = false;
    // Only a learner's program is contained, and not through a launcher
    // such as wine, which writes in a folder of its own.
    if (path == learners_program() && command.args.size() == 1) {
        command.contain = containment_from_environment();
    }
    child.text_mode = path.ends_with(".exe");
    return process::start(command, child, result.failure, terminal);
}

// True while the process is in a read of its standard input.
bool in_read(pid_t pid)
{
    if (pid < 0) {
        return false;
    }
    std::string proc = "/proc/" + std::to_string(pid);
    FILE* file = fopen((proc + "/syscall").c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    char line[64] = "";
    bool reading = fgets(line, sizeof line, file) != nullptr &&
                   std::string(line).starts_with("0 0x0 ");
    fclose(file);
    return reading;
}

// How many times the process has given up the processor to wait: it grows
// each time the process blocks again.
long waits_so_far(pid_t pid)
{
    if (pid < 0) {
        return -1;
    }
    std::string proc = "/proc/" + std::to_string(pid);
    FILE* file = fopen((proc + "/status").c_str(), "r");
    if (file == nullptr) {
        return -1;
    }
    long count = -1;
    char line[128] = "";
    while (fgets(line, sizeof line, file) != nullptr) {
        if (sscanf(line, "voluntary_ctxt_switches: %ld", &count) == 1) {
            break;
        }
    }
    fclose(file);
    return count;
}

// The bytes typed to the child that it has not read yet.
int unread_input(const Child& child)
{
    int unread = 0;
    if (child.terminal.empty()) {
        return ioctl(child.in, FIONREAD, &unread) == 0 ? unread : -1;
    }
    // A terminal's queue is seen from its slave side.
    int slave = open(child.terminal.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0 || ioctl(slave, FIONREAD, &unread) != 0) {
        unread = -1;
    }
    if (slave >= 0) {
        close(slave);
    }
    return unread;
}

// True while the child is blocked reading its standard input, with
// nothing left in the pipe for it to read.
bool waits_for_input(Child& child)
{
    return unread_input(child) == 0 && in_read(process::program_pid(child));
}

}  // namespace

Record record_of(const std::string& kind, const Result& result)
{
    Record record{kind, {}};
    record.add("program", result.program);
    record.add("input", result.input);
    record.add("out", result.out);
    record.add("err", result.err);
    record.add("status", std::to_string(result.status));
    record.add("signal", std::to_string(result.signal));
    record.add("timed_out", result.timed_out ? "1" : "0");
    record.add("flooded", result.flooded ? "1" : "0");
    record.add("failure", result.failure);
    // What a contained run met, each list one item a line.
    const Contained& contained = result.contained;
    auto lines = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) {
            text += item + "\n";
        }
        return text;
    };
    record.add("contained", contained.on ? "1" : "0");
    record.add("limits", lines(contained.limits));
    record.add("refused_writes", lines(contained.refused_writes));
    record.add("network_refused", contained.network_refused ? "1" : "0");
    record.add("processes_ended", std::to_string(contained.processes_ended));
    record.add("uncontained", contained.uncontained);
    return record;
}

std::string program_path(const std::string& name)
{
    // A Windows build names each program NAME.exe.
    const std::string files[] = {name, name + ".exe"};
    std::string single = env("COURSE_PROGRAM");
    for (const std::string& file : files) {
        if (!single.empty() && fs::path(single).filename() == file) {
            return fs::absolute(single).string();
        }
    }
    std::string root = env("COURSE_BUILD");
    if (root.empty()) {
        root = COURSE_BUILD_DIR;
    }
    // A test starts the same programs again and again: each is looked up
    // in a tree once.
    static std::map<std::string, std::string> found;
    std::string key = root + '\0' + name;
    auto known = found.find(key);
    if (known != found.end()) {
        return known->second;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (!entry.path().filename().string().starts_with("chapter")) {
            continue;
        }
        for (const std::string& file : files) {
            fs::path candidate = entry.path() / name / file;
            if (fs::is_regular_file(candidate, ec)) {
                return found[key] = fs::absolute(candidate).string();
            }
        }
    }
    return "";
}

bool windows_program(const std::string& name)
{
    return program_path(name).ends_with(".exe");
}

std::string program_dir(const std::string& name)
{
    return fs::path(program_path(name)).parent_path().string();
}

Result run(const std::string& name, const std::string& input,
           const Options& options)
{
    Result result;
    Child child;
    result.input = input;
    if (begin(name, options, child, result)) {
        std::string pending = input;
        finish(child, pending, result, Clock::now() + time_limit(options));
    }
    report_run(result);
    return result;
}

Result run_dialogue(const std::string& name, const std::vector<Step>& steps,
                    const Options& options)
{
    Result result;
    Child child;
    for (const Step& step : steps) {
        result.input += step.reply;
    }
    if (!begin(name, options, child, result)) {
        report_run(result);
        return result;
    }
    auto deadline = Clock::now() + time_limit(options);
    std::string pending;
    size_t seen = 0;
    for (size_t i = 0; i < steps.size() && result.failure.empty(); ++i) {
        const std::string& prompt = steps[i].prompt;
        size_t at = std::string::npos;
        auto arrived = [&] {
            at = result.out.find(prompt, seen);
            return at != std::string::npos;
        };
        bool ended = false;
        bool waiting = false;
        while (at == std::string::npos && !ended && !waiting && Clock::now() < deadline) {
            // Short slices, so that a program waiting for input without
            // its prompt is seen at once, not at the time limit.
            ended = pump(child, pending, result,
                         std::min(deadline, Clock::now() + std::chrono::milliseconds(5)),
                         arrived) &&
                    at == std::string::npos;
            if (at == std::string::npos && !ended && pending.empty() &&
                waits_for_input(child)) {
                // Whatever it printed before the read is in the pipe now.
                pump(child, pending, result, Clock::now() + std::chrono::milliseconds(20),
                     arrived);
                waiting = at == std::string::npos && waits_for_input(child);
            }
        }
        if (at == std::string::npos) {
            result.failure = "prompt " + std::to_string(i + 1) + " \"" + prompt +
                             (ended ? "\" never came: the program ended"
                                    : "\" was not visible while the program waited");
            break;
        }
        seen = at + prompt.size();
        pending += steps[i].reply;
    }
    finish(child, pending, result, deadline);
    report_run(result);
    return result;
}

Stepwise run_stepwise(const std::string& name,
                      const std::vector<std::string>& lines,
                      const Options& options, bool as_unbuffered)
{
    Stepwise stepwise;
    Result& result = stepwise.result;
    if (!course_launcher().empty()) {
        // The waits are seen in /proc of the program's own process.
        result.failure = "the stepwise run needs the program as a process of its own, "
                         "not through COURSE_LAUNCHER";
        return stepwise;
    }
    Child child;
    for (const std::string& line : lines) {
        result.input += line;
    }
    if (!begin(name, options, child, result, as_unbuffered)) {
        report_run(result);
        return stepwise;
    }
    auto deadline = Clock::now() + time_limit(options);
    std::string pending;
    size_t next = 0;
    bool ended = false;
    // The count of the program's waits when it was last typed to: a read
    // it was still in then is not a new wait.
    long typed_at = -1;
    while (child.out >= 0 || child.err >= 0) {
        // Read what has arrived; then, if the program sits in a read with
        // nothing left to read, everything it printed so far is here.
        pump(child, pending, result,
             std::min(deadline, Clock::now() + std::chrono::milliseconds(5)),
             [] { return false; });
        if ((child.out < 0 && child.err < 0) || Clock::now() >= deadline) {
            break;
        }
        if (child.in >= 0 && pending.empty() && waits_for_input(child) &&
            waits_so_far(process::program_pid(child)) > typed_at) {
            // Seen twice, so not a read that is about to return.
            usleep(2000);
            if (!waits_for_input(child)) {
                continue;
            }
            typed_at = waits_so_far(process::program_pid(child));
            if (ended) {
                // A read after the end of a terminal's input: at the end of
                // a pipe it would have returned at once.
                type_end_of_input(child);
                continue;
            }
            pump(child, pending, result, Clock::now() + std::chrono::milliseconds(20),
                 [] { return false; });
            stepwise.seen.push_back(result.out);
            if (next < lines.size()) {
                pending = lines[next++];
            } else if (child.terminal.empty()) {
                close_fd(child.in);
            } else {
                type_end_of_input(child);
                ended = true;
            }
        }
    }
    finish(child, pending, result, deadline);
    report_run(result);
    return stepwise;
}

}  // namespace course
