// Starting a command, feeding and draining it, and stopping it: the one
// mechanism behind every run of a program in the tests (run.h) and every
// command the checker starts (the compiler, the test binaries).  A run may
// be contained: a program no one has vouched for then writes only in the
// folders it is given, reaches no network, starts only a few processes,
// none of which outlives it, and has its memory, file size and processor
// time capped (testing/contain.cpp).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace course {

// What a contained command may do.  Without writable folders the command
// is not contained.
struct Containment {
    std::vector<std::string> writable;   // folders it may write in
    // Far above what any course program uses (a few MB), yet met within
    // the time limit of a run by a program that grabs memory or fills a disk.
    long memory_mb = 512;                // resident size, or address space
    long file_mb = 64;                   // size of each file it writes
    long cpu_seconds = 30;               // processor time of each process
    long processes = 64;                 // processes besides the first
};

// What the containment of a run met, for its report.
struct Contained {
    bool on = false;                          // the run was contained
    std::vector<std::string> limits;          // each met, with its figure: "memory 512"
    std::vector<std::string> refused_writes;  // paths it was not let write
    bool network_refused = false;             // it tried the network
    int processes_ended = 0;                  // still running when it ended
    // What could not be contained on this system ("files network
    // processes proc"), "all" where there is no launcher; empty when all was.
    std::string uncontained;
};

struct Result {
    std::string program;   // the program that ran
    std::string input;     // all that was typed to it
    std::string out;       // every byte written to standard output
    std::string err;       // every byte written to standard error
    int status = -1;       // exit status, or -1 when it did not exit
    int signal = 0;        // the signal that ended it, or 0
    bool timed_out = false;
    bool flooded = false;  // stopped for printing more than the limit
    std::string failure;   // why the run itself went wrong, or empty
    Contained contained;
};

// Where a command's standard output and error go.
enum class Output {
    separate,   // out and err, each kept
    merged,     // both into out, as they came
    out_only,   // out kept, standard error thrown away
    none,       // both thrown away
};

struct Command {
    std::vector<std::string> args;       // looked up in PATH when it has no '/'
    std::vector<std::string> env = {};   // "NAME=value" added or put in place
    std::string cwd = {};                // empty: this process's own
    std::chrono::milliseconds timeout{60000};
    std::string input = {};              // all of standard input, then its end
    Output output = Output::separate;
    size_t kept = 1 << 20;               // bytes of output kept; the rest is read and dropped
    // In a process group of its own, ended as a whole when the run ends.
    bool own_group = true;
    Containment contain = {};
};

// Runs COMMAND to its end, or to its time limit, when it is killed with
// all it started.
Result run_command(const Command& command);

// TEXT as a Windows program wrote it in text mode, back to what the program
// printed: every CR LF is one LF again.  (Text mode turns each LF into
// CR LF, so a CR the program wrote itself stays.)
std::string from_text_mode(const std::string& text);

// A new folder under the system's temporary folder (TMPDIR), removed with
// all in it when this goes.  path() is empty if it could not be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "course");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The containment a run of a program no one has vouched for gets when
// COURSE_CONTAIN names the folder it may write in; none without it.
Containment containment_from_environment();

// The containment of a compiler on a source no one has vouched for (which
// may include /dev/zero): it writes only in FOLDER, where its TMPDIR must
// be too, with room for a large program but not for a runaway.
Containment compiler_containment(const std::string& folder);

namespace process {

// A child process with its standard streams on pipes (or a terminal).
struct Child {
    int pid = -1;
    int in = -1;
    int out = -1;
    int err = -1;
    size_t output_limit = 0;   // stop it past this many bytes; 0: no limit
    size_t kept = static_cast<size_t>(-1);
    bool keep_output = true;   // false: all is read and dropped
    bool own_group = false;
    // A Windows program writes its console in text mode: what it printed
    // is kept as it came (raw_out, raw_err) and given back without the CRs.
    bool text_mode = false;
    // Standard input and output on a terminal (the slave side named
    // terminal; in and out both lead to its master) rather than on pipes.
    std::string terminal;
    std::string raw_out;
    std::string raw_err;
    // A contained child: the launcher's notes, and the program's own
    // process once the notes name it.
    int notes = -1;
    int program = -1;
    std::string command;   // what was started, behind the launcher
    Containment contain;
};

using Clock = std::chrono::steady_clock;

// Starts COMMAND as CHILD; with TERMINAL, standard input and output are a
// new pseudo-terminal, standard error a pipe as always.
bool start(const Command& command, Child& child, std::string& failure, bool terminal = false);

// Moves bytes between this process and the child until DONE says so, the
// child closes its output, or the deadline passes.  Returns false on the
// deadline.
bool pump(Child& child, std::string& pending, Result& result, Clock::time_point deadline,
          const std::function<bool()>& done);

// Types the rest of PENDING, ends the input, drains the output until the
// child ends or the deadline passes, and waits for it.
void finish(Child& child, std::string& pending, Result& result, Clock::time_point deadline);

// The process of the program itself: the child, or for a contained one the
// process the launcher started (-1 until it is known).
int program_pid(Child& child);

// Ends the child's input: its pipe is closed, a terminal is typed ^D.
void end_input(Child& child);
// Types a terminal the end-of-input key at the start of a line.
void type_end_of_input(const Child& child);
void close_fd(int& fd);

}  // namespace process

}  // namespace course
