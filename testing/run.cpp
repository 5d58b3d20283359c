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

// A child process with its three standard streams on pipes.
struct Child {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    int err = -1;
    size_t output_limit = 0;   // 0: no limit
    // A Windows program writes its console in text mode: what it printed
    // is kept as it came (raw_out, raw_err) and given back without the CRs.
    bool text_mode = false;
    // Standard input and output on a terminal (the slave side named
    // terminal; in and out both lead to its master) rather than on pipes.
    std::string terminal;
    std::string raw_out;
    std::string raw_err;
};

void close_fd(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Types a terminal the end-of-input key (^D) at the start of a line: the
// read that gets it returns nothing, as at the end of a pipe, but only that
// one read.
void type_end_of_input(const Child& child)
{
    const char eof = 4;
    while (write(child.in, &eof, 1) < 0 && errno == EINTR) {
    }
}

// Ends the child's input: its pipe is closed, a terminal is typed ^D.
void end_input(Child& child)
{
    if (!child.terminal.empty() && child.in >= 0) {
        type_end_of_input(child);
    }
    close_fd(child.in);
}

// A new pseudo-terminal for a child's standard input and output: its
// master in MASTER, the name of its slave in SLAVE_NAME, the slave opened
// in SLAVE.  What it opened is left there for the caller to close, whether
// it succeeds or not.  The slave reads whole lines, as typed with Enter, with no echo
// and no key but end of input (^D) taken as special; what the program
// writes comes through unchanged.
bool open_terminal(int& master, int& slave, std::string& slave_name)
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return false;
    }
    const char* name = nullptr;
    termios mode{};
    if (grantpt(master) != 0 || unlockpt(master) != 0 || (name = ptsname(master)) == nullptr ||
        (slave = open(name, O_RDWR | O_NOCTTY)) < 0 || tcgetattr(slave, &mode) != 0) {
        return false;
    }
    slave_name = name;
    mode.c_iflag = 0;
    mode.c_oflag = 0;
    mode.c_lflag = ICANON;
    for (cc_t& key : mode.c_cc) {
        key = _POSIX_VDISABLE;
    }
    mode.c_cc[VEOF] = 4;
    mode.c_cc[VMIN] = 1;
    return tcsetattr(slave, TCSANOW, &mode) == 0 && fcntl(master, F_SETFD, FD_CLOEXEC) == 0 &&
           fcntl(slave, F_SETFD, FD_CLOEXEC) == 0;
}

// This process's environment with the "NAME=value" pairs of VARIABLES
// added or put in place of the same names ("NAME" alone sets it empty).
std::vector<std::string> child_environment(const std::vector<std::string>& variables)
{
    std::vector<std::string> pairs;
    for (char** pair = environ; *pair != nullptr; ++pair) {
        pairs.push_back(*pair);
    }
    for (const std::string& variable : variables) {
        std::string set = variable.find('=') == std::string::npos ? variable + "=" : variable;
        std::string prefix = set.substr(0, set.find('=') + 1);
        std::erase_if(pairs, [&](const std::string& pair) { return pair.starts_with(prefix); });
        pairs.push_back(set);
    }
    return pairs;
}

// Starts PATH in CWD with VARIABLES added to its environment, through the
// command LAUNCHER (e.g. wine) if one is given; the launcher is looked up
// in PATH.  With TERMINAL, standard input and output are a new
// pseudo-terminal, standard error a pipe as always.
bool start(const std::string& path, const std::string& cwd,
           const std::vector<std::string>& variables, Child& child,
           std::string& failure, const std::vector<std::string>& launcher,
           bool terminal = false)
{
    std::vector<std::string> args = launcher;
    args.push_back(path);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    // A start that fails leaves no end open.
    auto give_up = [&](const std::string& why) {
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        failure = why;
        return false;
    };
    // Every end is closed on exec: the child keeps only its copies on 0 to 2.
    auto open_pipe = [](int ends[2]) {
        return pipe(ends) == 0 && fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 &&
               fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0;
    };
    if (terminal) {
        if (!open_terminal(out[0], in[0], child.terminal)) {
            return give_up("no terminal");
        }
        in[1] = dup(out[0]);
        out[1] = dup(in[0]);
        if (in[1] < 0 || out[1] < 0 || fcntl(in[1], F_SETFD, FD_CLOEXEC) != 0 ||
            fcntl(out[1], F_SETFD, FD_CLOEXEC) != 0 || !open_pipe(err)) {
            return give_up("pipe failed");
        }
    } else if (!open_pipe(in) || !open_pipe(out) || !open_pipe(err)) {
        return give_up("pipe failed");
    }
    // The child is started with posix_spawn rather than fork and exec: the
    // test's own memory is not copied for a process that replaces it at
    // once, which makes a start several times cheaper.
    std::vector<std::string> environment = child_environment(variables);
    std::vector<char*> envp;
    for (std::string& pair : environment) {
        envp.push_back(pair.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // SIGPIPE back to its default, which the test itself ignores.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        return give_up("cannot start " + args[0] + " in " + cwd + ": " + std::strerror(error));
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    child.pid = pid;
    child.in = in[1];
    child.out = out[0];
    child.err = err[0];
    fcntl(child.in, F_SETFL, O_NONBLOCK);
    return true;
}

using Clock = std::chrono::steady_clock;

// Moves bytes between the test and the child until DONE says so, the child
// closes its output, or the deadline passes.  Returns false on the deadline.
template <typename Done>
bool pump(Child& child, std::string& pending, Result& result,
          Clock::time_point deadline, Done done)
{
    while (!done()) {
        if (child.out < 0 && child.err < 0) {
            return true;
        }
        pollfd fds[3];
        int n = 0;
        int out_at = -1, err_at = -1, in_at = -1;
        if (child.out >= 0) {
            out_at = n;
            fds[n++] = {child.out, POLLIN, 0};
        }
        if (child.err >= 0) {
            err_at = n;
            fds[n++] = {child.err, POLLIN, 0};
        }
        if (child.in >= 0 && !pending.empty()) {
            in_at = n;
            fds[n++] = {child.in, POLLOUT, 0};
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        int ready = poll(fds, n, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[65536];
        auto drain = [&](int at, int& fd, std::string& raw, std::string& into) {
            if (at < 0 || fds[at].revents == 0) {
                return;
            }
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                if (child.text_mode) {
                    // Made anew from all that came, since a CR at the end of
                    // one read may meet its LF in the next.
                    raw.append(buffer, static_cast<size_t>(got));
                    into = from_text_mode(raw);
                } else {
                    into.append(buffer, static_cast<size_t>(got));
                }
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                // A terminal's master reads EIO once the program has gone.
                close_fd(fd);
            }
        };
        drain(out_at, child.out, child.raw_out, result.out);
        drain(err_at, child.err, child.raw_err, result.err);
        if (child.output_limit > 0 &&
            result.out.size() + result.err.size() > child.output_limit) {
            result.flooded = true;
            kill(child.pid, SIGKILL);
            close_fd(child.out);
            close_fd(child.err);
            return true;
        }
        if (in_at >= 0 && fds[in_at].revents != 0) {
            ssize_t put = write(child.in, pending.data(), pending.size());
            if (put > 0) {
                pending.erase(0, static_cast<size_t>(put));
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                // The program stopped reading: the rest is not wanted.
                pending.clear();
                close_fd(child.in);
            }
        }
    }
    return true;
}

void finish(Child& child, std::string& pending, Result& result,
            Clock::time_point deadline)
{
    bool in_time = pump(child, pending, result, deadline, [&] {
        if (pending.empty()) {
            end_input(child);
        }
        return false;
    });
    if (!in_time) {
        result.timed_out = true;
        kill(child.pid, SIGKILL);
    }
    close_fd(child.in);
    close_fd(child.out);
    close_fd(child.err);
    int wstatus = 0;
    while (waitpid(child.pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    if (result.timed_out && result.failure.empty()) {
        result.failure = "timed out";
    }
    if (result.flooded && result.failure.empty()) {
        result.failure = "printed more than " + std::to_string(child.output_limit) + " bytes";
    }
}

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
    std::string cwd = options.cwd.empty() ? fs::path(path).parent_path().string() : options.cwd;
    child.text_mode = path.ends_with(".exe");
    return start(path, cwd, options.env, child, result.failure, course_launcher(), terminal);
}

// True while the process is in a read of its standard input.
bool in_read(pid_t pid)
{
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
bool waits_for_input(const Child& child)
{
    return unread_input(child) == 0 && in_read(child.pid);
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

std::string from_text_mode(const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            lf += text[at];
        }
    }
    return lf;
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
            waits_so_far(child.pid) > typed_at) {
            // Seen twice, so not a read that is about to return.
            usleep(2000);
            if (!waits_for_input(child)) {
                continue;
            }
            typed_at = waits_so_far(child.pid);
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
