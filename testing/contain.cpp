// course-contain: runs a command that no one has vouched for (a learner's
// program, or the compiler on a learner's source) with what it may do cut
// down, without root and without rights of its own:
//
//   course-contain [--write DIR]... [--memory MB] [--file-size MB]
//                  [--cpu SECONDS] [--processes N] [--notes FD]
//                  [--preload LIBRARY] [--ids UID:GID] -- COMMAND [ARG]...
//
// The runner (testing/process.cpp) starts it as the first process of new
// user, PID and mount namespaces, made in the same step that starts it;
// UID:GID are the runner's own, which this process maps to itself there.
// Started any other way, it contains the files, the network and the limits
// but not the processes, and says so.
//
// - files: everything may be read, but written only inside each DIR (and
//   /dev/null and its like), through Landlock; a refused open fails EACCES;
// - network: no socket of any kind (a seccomp filter), and no TCP through
//   Landlock where the kernel has it;
// - processes: the command runs in a PID namespace of its own that holds
//   at most N processes, and everything in it ends when the command ends
//   or when this launcher is killed;
// - memory, file size, processor time: resource limits; memory is also
//   watched as a whole, which is the cap for a program built with
//   AddressSanitizer (it reserves terabytes of address space, so an
//   address-space limit is ruled out for it).
//
// What the command met is written as lines to the file open on FD:
//   pid N               the command's process, as this system numbers it
//   status exit N       how the command ended (or "status signal N"); as
//                       the first process of a namespace this one cannot
//                       end by a signal, so the runner reads it here
//   limit NAME          memory, file_size, cpu or processes was reached
//   ended N             processes still running when the command ended
//   uncontained WHAT    files, network or processes could not be contained
//   failed WHY          the command could not be started
// The library LIBRARY, preloaded into the command, adds lines of its own
// (testing/notes.cpp).
#include <errno.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <dirent.h>
#include <elf.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// What this system's headers may be too old to name (Landlock ABI 3 to 6).
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)
#endif
const uint64_t net_bind_tcp = 1ULL << 0;
const uint64_t net_connect_tcp = 1ULL << 1;
const uint64_t scope_abstract_unix_socket = 1ULL << 0;
const uint64_t scope_signal = 1ULL << 1;

extern char** environ;

namespace {

// The exit status when the command could not be started at all.
const int cannot_start = 125;

struct Settings {
    std::vector<std::string> writable;
    long memory_mb = 0;       // 0: no limit
    long file_mb = 0;
    long cpu_seconds = 0;
    long processes = 0;
    int notes = -1;
    std::string preload;
    std::string ids;          // "UID:GID" to map in the new user namespace
    char** command = nullptr;
};

[[noreturn]] void usage(const char* why)
{
    fprintf(stderr, "course-contain: %s\n"
                    "usage: course-contain [--write DIR]... [--memory MB] [--file-size MB] "
                    "[--cpu SECONDS] [--processes N] [--notes FD] [--preload LIBRARY] [--ids UID:GID] "
                    "-- COMMAND [ARG]...\n", why);
    exit(cannot_start);
}

Settings parse(int argc, char** argv)
{
    Settings s;
    int at = 1;
    for (; at < argc && strcmp(argv[at], "--") != 0; at += 2) {
        if (at + 1 >= argc) {
            usage("a setting without its value");
        }
        std::string name = argv[at];
        const char* value = argv[at + 1];
        long number = atol(value);
        if (name == "--write") {
            s.writable.push_back(value);
        } else if (name == "--preload") {
            s.preload = value;
        } else if (name == "--ids") {
            s.ids = value;
        } else if (number <= 0 && strcmp(value, "0") != 0) {
            usage("a limit that is not a number");
        } else if (name == "--memory") {
            s.memory_mb = number;
        } else if (name == "--file-size") {
            s.file_mb = number;
        } else if (name == "--cpu") {
            s.cpu_seconds = number;
        } else if (name == "--processes") {
            s.processes = number;
        } else if (name == "--notes") {
            s.notes = static_cast<int>(number);
        } else {
            usage("an unknown setting");
        }
    }
    if (at + 1 >= argc) {
        usage("no command");
    }
    s.command = argv + at + 1;
    return s;
}

// ---------------------------------------------------------------------------
// Notes

int notes_fd = -1;

void note(const std::string& line)
{
    if (notes_fd >= 0) {
        std::string whole = line + "\n";
        ssize_t put = write(notes_fd, whole.data(), whole.size());
        (void)put;
    }
}

// The notes move to a high descriptor, out of the way of the numbers the
// command's own files get.
void keep_notes(int fd)
{
    if (fd < 0 || fcntl(fd, F_GETFD) < 0) {
        return;
    }
    notes_fd = fcntl(fd, F_DUPFD, 900);
    close(fd);
    if (notes_fd >= 0) {
        fcntl(notes_fd, F_SETFL, O_APPEND | fcntl(notes_fd, F_GETFL));
        setenv("COURSE_NOTES_FD", std::to_string(notes_fd).c_str(), 1);
    }
}

// ---------------------------------------------------------------------------
// Limits

void limit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit value = {soft, hard};
    setrlimit(resource, &value);
}

// Whether the executable carries AddressSanitizer's runtime: its symbols
// for the dynamic linker name __asan_init (clang) or the LeakSanitizer hook
// the runtime looks for (gcc).  Only those names are read, not the whole
// executable, which is megabytes with the runtime in it.
bool sanitized(const char* command)
{
    int fd = open(command, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    auto read_at = [fd](void* into, size_t size, uint64_t at) {
        return pread(fd, into, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
    };
    bool found = false;
    Elf64_Ehdr header;
    if (read_at(&header, sizeof header, 0) && memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr)) {
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        if (read_at(sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) {
            for (const Elf64_Shdr& section : sections) {
                if (section.sh_type != SHT_DYNSYM || section.sh_link >= sections.size()) {
                    continue;
                }
                const Elf64_Shdr& names = sections[section.sh_link];
                std::string text(names.sh_size, '\0');
                found = read_at(text.data(), text.size(), names.sh_offset) &&
                        (text.find("__asan_init") != std::string::npos ||
                         text.find("__lsan_is_turned_off") != std::string::npos);
            }
        }
    }
    close(fd);
    return found;
}

// A variable of the environment with TEXT added after SEPARATOR.
void append_env(const char* name, const std::string& text, const char* separator)
{
    const char* old = getenv(name);
    std::string value = old != nullptr && *old != '\0' ? std::string(old) + separator + text : text;
    setenv(name, value.c_str(), 1);
}

void set_limits(const Settings& s)
{
    limit(RLIMIT_CORE, 0, 0);
    if (s.file_mb > 0) {
        rlim_t bytes = static_cast<rlim_t>(s.file_mb) << 20;
        limit(RLIMIT_FSIZE, bytes, bytes);
    }
    if (s.cpu_seconds > 0) {
        limit(RLIMIT_CPU, static_cast<rlim_t>(s.cpu_seconds), static_cast<rlim_t>(s.cpu_seconds + 1));
    }
    if (s.memory_mb > 0) {
        if (sanitized(s.command[0])) {
            // Each request is capped here; all of them together, by the
            // first process of the namespace (reap).  The sanitizer's own
            // cap on the whole would cost every run a thread to watch it.
            append_env("ASAN_OPTIONS", "max_allocation_size_mb=" + std::to_string(s.memory_mb), ":");
        } else {
            rlim_t bytes = static_cast<rlim_t>(s.memory_mb) << 20;
            limit(RLIMIT_AS, bytes, bytes);
        }
    }
}

// ---------------------------------------------------------------------------
// Namespaces

bool write_file(const char* path, const std::string& text)
{
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool done = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return done;
}

// Maps the runner's user and group (IDS, "UID:GID") to themselves in the
// new user namespace: the same user is the same user inside.
bool map_ids(const std::string& ids)
{
    size_t colon = ids.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string uid = ids.substr(0, colon), gid = ids.substr(colon + 1);
    return write_file("/proc/self/setgroups", "deny") &&
           write_file("/proc/self/uid_map", uid + " " + uid + " 1") &&
           write_file("/proc/self/gid_map", gid + " " + gid + " 1");
}

// Caps the processes of the namespace at COUNT besides the first: the
// numbers below 300 are never given again once passed, so with the last
// number given set to 300, only those from 300 to 300 + COUNT are left.
// It works for root too, whom RLIMIT_NPROC does not hold back.
bool cap_processes(long count)
{
    return write_file("/proc/sys/kernel/pid_max", std::to_string(300 + count)) &&
           write_file("/proc/sys/kernel/ns_last_pid", "300");
}

// A /proc of the new PID namespace, where the numbers of its processes are
// the ones they know themselves by (LeakSanitizer stops the program's
// threads by the numbers it reads there).
bool mount_proc()
{
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

// None of the rights the launcher had in its namespaces go to the command:
// not the ambient ones it was given, nor any its exec could give back.
void drop_capabilities()
{
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    for (int cap = 0; prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) == 0; ++cap) {
    }
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    syscall(SYS_capset, &header, none);
}

// The number of processes in this process's PID namespace, itself left out.
int others_in_namespace()
{
    char own[64] = "";
    if (readlink("/proc/self/ns/pid", own, sizeof own - 1) < 0) {
        return -1;
    }
    int count = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
            continue;
        }
        char link[64] = "";
        std::string path = std::string("/proc/") + entry->d_name + "/ns/pid";
        if (readlink(path.c_str(), link, sizeof link - 1) > 0 && strcmp(link, own) == 0) {
            ++count;
        }
    }
    if (proc != nullptr) {
        closedir(proc);
    }
    return count - 1;
}

// The resident memory of every other process in the namespace, in
// megabytes, from the namespace's own /proc (-1 if /proc is another's).
long resident_mb()
{
    char self[16] = "";
    if (readlink("/proc/self", self, sizeof self - 1) <= 0 || strcmp(self, "1") != 0) {
        return -1;
    }
    long pages = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
        if (entry->d_name[0] < '2' || entry->d_name[0] > '9') {
            continue;
        }
        std::string path = std::string("/proc/") + entry->d_name + "/statm";
        FILE* file = fopen(path.c_str(), "r");
        long size = 0, resident = 0;
        if (file != nullptr && fscanf(file, "%ld %ld", &size, &resident) == 2) {
            pages += resident;
        }
        if (file != nullptr) {
            fclose(file);
        }
    }
    if (proc != nullptr) {
        closedir(proc);
    }
    return pages * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// The limits the command's end shows it met; memory is watched apart.
void note_limits(const Settings& s, int status, const rusage& usage)
{
    int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (signal == SIGXFSZ) {
        note("limit file_size");
    }
    long cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec;
    if (signal == SIGXCPU || (s.cpu_seconds > 0 && signal == SIGKILL && cpu >= s.cpu_seconds)) {
        note("limit cpu");
    }
}

void note_status(int status)
{
    note(WIFSIGNALED(status) ? "status signal " + std::to_string(WTERMSIG(status))
                             : "status exit " + std::to_string(WEXITSTATUS(status)));
}

// As the first process of the namespace: waits for the command, taking in
// every process whose parent has gone, then notes how the command ended
// and leaves, which ends every process still in the namespace.  Meanwhile
// it looks at their memory every 50 ms and ends them all past the limit:
// a cap that holds for a sanitized program too, whose reserved address
// space no limit of the kernel's can tell from what it uses, and that
// costs a short run nothing.  SIGCHLD is blocked, to be waited for.
[[noreturn]] void reap(const Settings& s, pid_t command)
{
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    bool watching = s.memory_mb > 0;
    int status = 0;
    rusage usage = {};
    for (bool ended = false; !ended;) {
        int st = 0;
        rusage used = {};
        for (pid_t pid; (pid = wait4(-1, &st, WNOHANG, &used)) > 0;) {
            if (pid == command) {
                status = st;
                usage = used;
                ended = true;
            }
        }
        if (ended) {
            break;
        }
        timespec every = {0, 50 * 1000 * 1000};
        if (sigtimedwait(&child, nullptr, watching ? &every : nullptr) < 0 && errno == EAGAIN &&
            resident_mb() > s.memory_mb) {
            note("limit memory");
            kill(-1, SIGKILL);
            watching = false;
        }
    }
    note_limits(s, status, usage);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (waitpid(-1, nullptr, WNOHANG) == 0) {
        note("ended " + std::to_string(others_in_namespace()));
    }
    note_status(status);
    _exit(0);
}

// ---------------------------------------------------------------------------
// Landlock and seccomp

struct RulesetAttr {
    uint64_t handled_access_fs;
    uint64_t handled_access_net;
    uint64_t scoped;
};

long landlock_abi()
{
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
}

void allow(int ruleset, const char* path, uint64_t access)
{
    int fd = open(path, O_PATH | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    landlock_path_beneath_attr rule = {access, fd};
    syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    close(fd);
}

// Reading everywhere, writing only in the folders WRITABLE; no TCP, no
// abstract socket and no signal out of the sandbox, where the kernel can
// refuse them.  Returns what it could not refuse: "" when all was refused.
std::string restrict_files(const std::vector<std::string>& writable)
{
    long abi = landlock_abi();
    if (abi < 1) {
        return "files network";
    }
    const uint64_t file_rights = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_READ_FILE |
                                 LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE |
                                 LANDLOCK_ACCESS_FS_IOCTL_DEV;
    uint64_t all = (1ULL << 13) - 1;     // the rights of the first version
    all |= abi >= 2 ? LANDLOCK_ACCESS_FS_REFER : 0;
    all |= abi >= 3 ? LANDLOCK_ACCESS_FS_TRUNCATE : 0;
    all |= abi >= 5 ? LANDLOCK_ACCESS_FS_IOCTL_DEV : 0;
    RulesetAttr attr = {all, 0, 0};
    size_t size = sizeof attr.handled_access_fs;
    if (abi >= 4) {
        attr.handled_access_net = net_bind_tcp | net_connect_tcp;
        size += sizeof attr.handled_access_net;
    }
    if (abi >= 6) {
        attr.scoped = scope_abstract_unix_socket | scope_signal;
        size += sizeof attr.scoped;
    }
    int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, size, 0));
    if (ruleset < 0) {
        return "files network";
    }
    allow(ruleset, "/", LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_READ_FILE |
                            LANDLOCK_ACCESS_FS_READ_DIR);
    for (const std::string& folder : writable) {
        allow(ruleset, folder.c_str(), all);
    }
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom"}) {
        allow(ruleset, device, file_rights & all);
    }
    bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(ruleset);
    if (!restricted) {
        return "files network";
    }
    return abi >= 4 ? "" : "network";
}

#if defined(__x86_64__)
#define THIS_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define THIS_ARCH AUDIT_ARCH_AARCH64
#endif

// No socket of any family (the network, and the system's own services
// behind local sockets), no new namespace (which would give back rights
// dropped here), and a few kernel interfaces a course program never needs.
bool restrict_calls()
{
#ifdef THIS_ARCH
    const uint32_t new_namespaces = CLONE_NEWNS | CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET |
                                    CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWCGROUP;
    auto refuse = [](int error) {
        return sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<uint32_t>(error));
    };
    auto is = [](long nr, uint8_t then) {
        return sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), then, 0);
    };
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, THIS_ARCH, 1, 0),
        refuse(EPERM),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __x86_64__
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1),   // the x32 calls
        refuse(EPERM),
#endif
    };
    const long refused[] = {__NR_unshare, __NR_setns, __NR_mount, __NR_umount2, __NR_pivot_root,
                            __NR_keyctl, __NR_add_key, __NR_request_key, __NR_bpf,
                            __NR_perf_event_open, __NR_io_uring_setup, __NR_userfaultfd,
                            __NR_open_by_handle_at};
    for (long nr : refused) {
        filter.push_back(is(nr, 0));
        filter.back().jf = 1;
        filter.push_back(refuse(EPERM));
    }
    filter.push_back(is(__NR_socket, 0));
    filter.back().jf = 1;
    filter.push_back(refuse(EACCES));
    // Without clone3 the C library falls back to clone, whose flags a
    // filter can see.
    filter.push_back(is(__NR_clone3, 0));
    filter.back().jf = 1;
    filter.push_back(refuse(ENOSYS));
    filter.push_back(is(__NR_clone, 0));
    filter.back().jf = 3;
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, new_namespaces, 0, 1));
    filter.push_back(refuse(EPERM));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

// ---------------------------------------------------------------------------
// The command

[[noreturn]] void start_command(const Settings& s, int host_proc, pid_t launcher)
{
    bool in_namespace = host_proc >= 0;
    if (in_namespace) {
        // The runner knows the program by the number the system outside
        // gives it: its own /proc, from before the new one, tells it.
        char number[32] = "";
        if (readlinkat(host_proc, "self", number, sizeof number - 1) > 0) {
            note(std::string("pid ") + number);
        }
        close(host_proc);
        drop_capabilities();
    } else {
        // Gone with the launcher.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != launcher) {
            _exit(cannot_start);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (s.processes > 0) {
        // Counted for this user in this namespace: the launcher and the
        // first process are two of them.
        limit(RLIMIT_NPROC, static_cast<rlim_t>(s.processes + 2), static_cast<rlim_t>(s.processes + 2));
    }
    // Its own session: no terminal to reach, no group to share.
    setsid();
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    std::string uncontained = restrict_files(s.writable);
    if (!restrict_calls()) {
        uncontained += uncontained.find("network") == std::string::npos ? " network" : "";
    }
    if (!uncontained.empty()) {
        note("uncontained " + uncontained);
    }
    execvp(s.command[0], s.command);
    int error = errno;
    note(std::string("failed ") + strerror(error));
    fprintf(stderr, "course-contain: %s: %s\n", s.command[0], strerror(error));
    _exit(error == ENOENT ? 127 : 126);
}

// Ends every process this one took in, for a system without namespaces:
// they are its children (it is their subreaper), found in /proc.
int end_adopted()
{
    int ended = 0;
    std::string own = std::to_string(getpid());
    // Only where /proc numbers processes as this one does.
    char self[32] = "";
    if (readlink("/proc/self", self, sizeof self - 1) <= 0 || own != self) {
        return 0;
    }
    for (bool any = true; any;) {
        any = false;
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
            std::string status = std::string("/proc/") + entry->d_name + "/stat";
            FILE* file = entry->d_name[0] >= '1' && entry->d_name[0] <= '9' ? fopen(status.c_str(), "r") : nullptr;
            int pid = 0, parent = 0;
            char state;
            if (file != nullptr && fscanf(file, "%d %*s %c %d", &pid, &state, &parent) == 3 &&
                std::to_string(parent) == own) {
                kill(pid, SIGKILL);
                any = true;
            }
            if (file != nullptr) {
                fclose(file);
            }
        }
        if (proc != nullptr) {
            closedir(proc);
        }
        while (waitpid(-1, nullptr, 0) > 0) {
            ++ended;
        }
    }
    return ended;
}

// Ends this process as STATUS tells the command ended.
[[noreturn]] void end_as(int status)
{
    if (WIFSIGNALED(status)) {
        int signal = WTERMSIG(status);
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        kill(getpid(), signal);
        _exit(128 + signal);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : cannot_start);
}

// Started any other way than by the runner: no namespace to hold the
// processes, which are ended one by one as they are found.
[[noreturn]] void run_outside_namespaces(const Settings& s)
{
    pid_t parent = getppid();
    // Killed as soon as whoever started it is gone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(cannot_start);
    }
    // Nothing watches the memory of a sanitized program as a whole.
    note(sanitized(s.command[0]) && s.memory_mb > 0 ? "uncontained processes memory"
                                                     : "uncontained processes");
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t launcher = getpid();
    pid_t command = fork();
    if (command == 0) {
        start_command(s, -1, launcher);
    }
    if (command < 0) {
        perror("course-contain: fork");
        _exit(cannot_start);
    }
    note("pid " + std::to_string(command));
    // What the command was given stays with it alone.
    int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) {
        dup2(nothing, fd);
    }
    int status = 0;
    rusage usage = {};
    while (wait4(command, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    note_limits(s, status, usage);
    int ended = end_adopted();
    if (ended > 0) {
        note("ended " + std::to_string(ended));
    }
    note_status(status);
    end_as(status);
}

}  // namespace

int main(int argc, char** argv)
{
    Settings s = parse(argc, argv);
    keep_notes(s.notes);
    set_limits(s);
    if (!s.preload.empty() && access(s.preload.c_str(), R_OK) == 0) {
        append_env("LD_PRELOAD", s.preload, " ");
    }
    if (getpid() != 1) {
        run_outside_namespaces(s);
    }
    // Unmapped, the user is still the same to the kernel; only the number
    // the command sees for itself would be another.
    if (!map_ids(s.ids)) {
        note("unmapped");
    }
    int host_proc = open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (!mount_proc()) {
        note("uncontained proc");
    }
    if (s.processes > 0) {
        cap_processes(s.processes);
    }
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, nullptr);
    pid_t command = fork();
    if (command == 0) {
        start_command(s, host_proc, 1);
    }
    if (command < 0) {
        perror("course-contain: fork");
        return cannot_start;
    }
    close(host_proc);
    // What the command was given stays with it alone.
    int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) {
        dup2(nothing, fd);
    }
    reap(s, command);
}
