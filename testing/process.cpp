#include "process.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <pthread.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

// Not declared by every system's <unistd.h>.
extern char** environ;

namespace course {

namespace process {

namespace {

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

std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

#if defined(__linux__) && defined(COURSE_CONTAIN_LAUNCHER)
const bool can_contain = true;
#else
const bool can_contain = false;
#define COURSE_CONTAIN_LAUNCHER ""
#define COURSE_NOTES_LIBRARY ""
#endif

// ARGS behind the launcher that contains them as CONTAIN says, its notes
// on descriptor 3.
std::vector<std::string> contained(const std::vector<std::string>& args, const Containment& contain)
{
    std::string ids = std::to_string(geteuid()) + ":" + std::to_string(getegid());
    std::vector<std::string> launcher = {COURSE_CONTAIN_LAUNCHER, "--notes", "3",
                                         "--preload", COURSE_NOTES_LIBRARY, "--ids", ids};
    for (const std::string& folder : contain.writable) {
        launcher.insert(launcher.end(), {"--write", folder});
    }
    launcher.insert(launcher.end(), {"--memory", std::to_string(contain.memory_mb),
                                     "--file-size", std::to_string(contain.file_mb),
                                     "--cpu", std::to_string(contain.cpu_seconds),
                                     "--processes", std::to_string(contain.processes), "--"});
    launcher.insert(launcher.end(), args.begin(), args.end());
    return launcher;
}

// A file in memory for the launcher's notes, or -1.
int notes_file()
{
#ifdef __linux__
    return memfd_create("course-notes", MFD_CLOEXEC);
#else
    return -1;
#endif
}

// What the notes of a contained run say besides what goes into Contained.
struct Notes {
    std::string failed;     // why the command could not be started
    bool ended = false;     // how it ended is known:
    int status = -1;
    int signal = 0;
};

// What the notes of a contained run say, read into CONTAINED.
Notes read_notes(int notes, const Containment& contain, Contained& contained)
{
    Notes said;
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; (got = pread(notes, buffer, sizeof buffer, at)) > 0; at += got) {
        text.append(buffer, static_cast<size_t>(got));
    }
    std::istringstream lines(text);
    std::string line;
    auto add = [](std::vector<std::string>& list, const std::string& item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    };
    while (std::getline(lines, line)) {
        std::string word = line.substr(0, line.find(' '));
        std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
        if (word == "write") {
            add(contained.refused_writes, fs::path(rest).lexically_normal().string());
        } else if (word == "network") {
            contained.network_refused = true;
        } else if (word == "ended") {
            contained.processes_ended = std::atoi(rest.c_str());
        } else if (word == "uncontained") {
            contained.uncontained += (contained.uncontained.empty() ? "" : " ") + rest;
        } else if (word == "failed") {
            said.failed = rest;
        } else if (word == "status") {
            // The last one is the command's own: one started inside it
            // (a launcher run by the command) notes before it ends.
            said.ended = true;
            bool exited = rest.starts_with("exit ");
            int number = std::atoi(rest.substr(rest.find(' ') + 1).c_str());
            said.status = exited ? number : -1;
            said.signal = exited ? 0 : number;
        } else if (word == "limit") {
            long figure = rest == "memory"      ? contain.memory_mb
                          : rest == "file_size" ? contain.file_mb
                          : rest == "cpu"       ? contain.cpu_seconds
                                                : contain.processes;
            add(contained.limits, rest + " " + std::to_string(figure));
        }
    }
    return said;
}

// Where a child's standard streams come from, and where it starts.
struct Streams {
    int in, out, err;
    bool err_to_null;    // standard error thrown away (err unused)
    int notes;           // the launcher's notes, put on 3; or -1
    std::string cwd;     // empty: the caller's
    bool own_group;
};

// Starts ARGV with posix_spawn rather than fork and exec: the caller's own
// memory is not copied for a process that replaces it at once, which makes
// a start several times cheaper.  Returns 0 or an errno.
int spawn(std::vector<char*>& argv, std::vector<char*>& envp, const Streams& streams, pid_t& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, streams.in, 0);
    posix_spawn_file_actions_adddup2(&actions, streams.out, 1);
    if (streams.err_to_null) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, streams.err, 2);
    }
    if (streams.notes >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.notes, 3);
    }
    if (!streams.cwd.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, streams.cwd.c_str());
    }
    // SIGPIPE back to its default, which the caller itself ignores.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (streams.own_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

#ifdef __linux__
// What the child of start_in_namespaces needs, and what it says back.
struct Entry {
    char* const* argv;
    char* const* envp;
    const Streams* streams;
    int error;
};

// The child of start_in_namespaces runs on a stack the sanitizers know
// nothing of, in the caller's memory: its code is left uninstrumented.
#if defined(__clang__) || defined(__GNUC__)
#define COURSE_UNSANITIZED __attribute__((no_sanitize("address", "undefined")))
#else
#define COURSE_UNSANITIZED
#endif

// FROM on TO, open across exec (a descriptor already there is only made
// to stay open, as posix_spawn does).
COURSE_UNSANITIZED bool put(int from, int to)
{
    return from == to ? fcntl(to, F_SETFD, 0) == 0 : dup2(from, to) == to;
}

// Makes the rights the launcher needs in its namespaces ambient: mapping
// its user, mounting its /proc and capping its processes (CAP_SETUID,
// CAP_SETGID, CAP_SYS_ADMIN), and dropping them all from the command it
// starts (CAP_SETPCAP).  System calls only.
COURSE_UNSANITIZED void keep_rights_across_exec()
{
    const int needed[] = {CAP_SETUID, CAP_SETGID, CAP_SYS_ADMIN, CAP_SETPCAP};
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return;
    }
    for (__user_cap_data_struct& part : data) {
        part.inheritable = part.permitted;
    }
    if (syscall(SYS_capset, &header, data) != 0) {
        return;
    }
    for (int right : needed) {
        prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, right, 0, 0);
    }
}

// The child of start_in_namespaces, on a stack of its own in the caller's
// memory, the caller waiting until it has started the launcher: only
// system calls, as posix_spawn's own child makes.
COURSE_UNSANITIZED int enter(void* data)
{
    Entry& entry = *static_cast<Entry*>(data);
    const Streams& streams = *entry.streams;
    int err = streams.err_to_null ? open("/dev/null", O_WRONLY) : streams.err;
    bool ready = put(streams.in, 0) && put(streams.out, 1) && put(err, 2) &&
                 (streams.notes < 0 || put(streams.notes, 3)) &&
                 (streams.cwd.empty() || chdir(streams.cwd.c_str()) == 0) &&
                 (!streams.own_group || setpgid(0, 0) == 0);
    if (ready) {
        // No handler of the caller's may run here; SIGPIPE, which the
        // caller ignores, back to its default.
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction action;
            if (sigaction(signal, nullptr, &action) == 0 &&
                (signal == SIGPIPE || action.sa_handler != SIG_IGN) && action.sa_handler != SIG_DFL) {
                action.sa_handler = SIG_DFL;
                sigaction(signal, &action, nullptr);
            }
        }
        // The rights it has in the new namespaces kept across exec, for
        // the launcher to set them up: an unprivileged exec would drop them.
        keep_rights_across_exec();
        // Killed when the thread that started it is gone.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(entry.argv[0], entry.argv, entry.envp);
    }
    entry.error = errno;
    _exit(127);
}

// Starts the launcher ARGV as the first process of new user, PID and mount
// namespaces, made in the same step, so that it need not start another
// process to be that first one.  Returns 0, an errno, or -1 where this
// system makes no such namespaces (the launcher is then started as any
// command is, and says what it could not contain).
int start_in_namespaces(std::vector<char*>& argv, std::vector<char*>& envp, const Streams& streams,
                        pid_t& pid)
{
    Entry entry = {argv.data(), envp.data(), &streams, 0};
    alignas(16) char stack[64 * 1024];
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pid = clone(enter, stack + sizeof stack,
                CLONE_VM | CLONE_VFORK | CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS | SIGCHLD, &entry);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) {
        return -1;
    }
    if (entry.error != 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return entry.error;
    }
    return 0;
}
#else
int start_in_namespaces(std::vector<char*>&, std::vector<char*>&, const Streams&, pid_t&)
{
    return -1;
}
#endif

}  // namespace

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

void end_input(Child& child)
{
    if (!child.terminal.empty() && child.in >= 0) {
        type_end_of_input(child);
    }
    close_fd(child.in);
}

bool start(const Command& command, Child& child, std::string& failure, bool terminal)
{
    bool contain = !command.contain.writable.empty() && can_contain;
    std::vector<std::string> args = contain ? contained(command.args, command.contain) : command.args;
    std::vector<char*> argv = pointers_to(args);
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    int notes = contain ? notes_file() : -1;
    // A start that fails leaves no end open.
    auto give_up = [&](const std::string& why) {
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], notes}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        failure = why;
        return false;
    };
    if (contain && notes < 0) {
        return give_up("no file for the notes of a contained run");
    }
    // Every end is closed on exec: the child keeps only its copies on 0 to 2.
    auto open_pipe = [](int ends[2]) {
        return pipe(ends) == 0 && fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 &&
               fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0;
    };
    bool separate_err = command.output == Output::separate;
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
    } else if (!open_pipe(in) || !open_pipe(out) || (separate_err && !open_pipe(err))) {
        return give_up("pipe failed");
    }
    std::vector<std::string> environment = child_environment(command.env);
    std::vector<char*> envp = pointers_to(environment);
    Streams streams = {in[0], out[1], separate_err ? err[1] : out[1],
                       command.output == Output::out_only, notes, command.cwd, command.own_group};
    pid_t pid = -1;
    int error = contain ? start_in_namespaces(argv, envp, streams, pid) : -1;
    if (error < 0) {
        error = spawn(argv, envp, streams, pid);
    }
    if (error != 0) {
        std::string where = command.cwd.empty() ? "" : " in " + command.cwd;
        return give_up("cannot start " + args[0] + where + ": " + std::strerror(error));
    }
    close(in[0]);
    close(out[1]);
    if (err[1] >= 0) {
        close(err[1]);
    }
    child.pid = pid;
    child.in = in[1];
    child.out = out[0];
    child.err = err[0];
    child.notes = notes;
    child.program = contain ? -1 : pid;
    child.contain = command.contain;
    child.command = command.args.empty() ? "" : command.args[0];
    child.own_group = command.own_group;
    child.kept = command.kept;
    child.keep_output = command.output != Output::none;
    fcntl(child.in, F_SETFL, O_NONBLOCK);
    return true;
}

bool pump(Child& child, std::string& pending, Result& result, Clock::time_point deadline,
          const std::function<bool()>& done)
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
                size_t room = child.keep_output && child.kept > into.size() ? child.kept - into.size() : 0;
                size_t keep = std::min(room, static_cast<size_t>(got));
                if (child.text_mode) {
                    // Made anew from all that came, since a CR at the end of
                    // one read may meet its LF in the next.
                    raw.append(buffer, keep);
                    into = from_text_mode(raw);
                } else {
                    into.append(buffer, keep);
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

void finish(Child& child, std::string& pending, Result& result, Clock::time_point deadline)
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
    if (child.own_group) {
        // Whatever it started dies with it.
        kill(-child.pid, SIGKILL);
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    if (child.notes >= 0) {
        result.contained.on = true;
        Notes said = read_notes(child.notes, child.contain, result.contained);
        if (said.ended && WIFEXITED(wstatus)) {
            // The launcher ended by itself, having noted how the program did.
            result.status = said.status;
            result.signal = said.signal;
        }
        if (!said.failed.empty()) {
            // As an uncontained start that failed would say.
            result.failure = "cannot start " + child.command + ": " + said.failed;
            result.status = -1;
            result.err.clear();
        }
        close_fd(child.notes);
    } else if (!child.contain.writable.empty()) {
        result.contained.uncontained = "all";
    }
    if (result.timed_out && result.failure.empty()) {
        result.failure = "timed out";
    }
    if (result.flooded && result.failure.empty()) {
        result.failure = "printed more than " + std::to_string(child.output_limit) + " bytes";
    }
}

int program_pid(Child& child)
{
    if (child.program < 0 && child.notes >= 0) {
        char text[512] = "";
        ssize_t got = pread(child.notes, text, sizeof text - 1, 0);
        text[got > 0 ? got : 0] = '\0';
        const char* line = std::strstr(text, "pid ");
        if (line != nullptr && (line == text || line[-1] == '\n')) {
            child.program = std::atoi(line + 4);
        }
    }
    return child.program;
}

}  // namespace process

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

Result run_command(const Command& command)
{
    Result result;
    result.program = command.args.empty() ? "" : command.args[0];
    result.input = command.input;
    process::Child child;
    if (process::start(command, child, result.failure)) {
        std::string pending = command.input;
        process::finish(child, pending, result, process::Clock::now() + command.timeout);
    }
    return result;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (!ec && mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TemporaryFolder::~TemporaryFolder()
{
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

Containment containment_from_environment()
{
    Containment contain;
    const char* folder = std::getenv("COURSE_CONTAIN");
    if (folder != nullptr && *folder != '\0') {
        contain.writable.push_back(folder);
    }
    return contain;
}

Containment compiler_containment(const std::string& folder)
{
    Containment contain;
    contain.writable = {folder};
    contain.memory_mb = 2048;
    contain.cpu_seconds = 120;
    contain.processes = 16;
    return contain;
}

}  // namespace course
