// Runs a built program of the course the way a student would: with given
// keyboard input, in its working folder, and collects what it printed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "process.h"
#include "report.h"

namespace course {

// Two settings from the environment apply to every run, for tools that
// check programs no one has seen: COURSE_TIMEOUT_MS caps each run's time
// limit, and COURSE_OUTPUT_LIMIT stops a program once it has printed that
// many bytes (standard output and error together).  A third, COURSE_CONTAIN,
// contains each run of the program COURSE_PROGRAM names (process.h): it may
// write only in the folder COURSE_CONTAIN names.
struct Options {
    // Working folder; empty means the program's own folder.
    std::string cwd;
    std::chrono::milliseconds timeout{10000};
    // "NAME=value" pairs set in the program's environment only.
    std::vector<std::string> env = {};
};

// A record of KIND for a report: the program, its input and all of RESULT.
Record record_of(const std::string& kind, const Result& result);

// The executable of the program NAME.  By default it is looked up in this
// build as <build>/chapterN/NAME/NAME (or NAME.exe, in a Windows build).
// COURSE_BUILD names another build tree to look in; COURSE_PROGRAM names one
// executable that stands in for the program of the same file name (a
// learner's own, for instance).
//
// COURSE_LAUNCHER names a command that runs each program, such as "wine"
// for the programs of a Windows build.  The console output of a Windows
// program (NAME.exe) comes back with its text-mode line ends undone.
std::string program_path(const std::string& name);

// Whether NAME is a Windows program (NAME.exe): it writes its console and
// its text files in text mode, and runs only through COURSE_LAUNCHER.
bool windows_program(const std::string& name);

// The folder that holds the program: its working folder.
std::string program_dir(const std::string& name);

// Runs NAME with INPUT as its whole standard input, then end of input.
Result run(const std::string& name, const std::string& input = "",
           const Options& options = {});

// One exchange of a dialogue: wait until PROMPT has arrived on standard
// output, then type REPLY.
struct Step {
    std::string prompt;
    std::string reply;
};

// Runs NAME and types each reply only after its prompt has been read back
// from the pipe, which proves the prompt was flushed before the program
// waited for input.  After the last step the input ends.  A prompt that
// does not arrive is reported in Result::failure: at once where the system
// shows that the program is waiting for input without it (Linux's /proc),
// elsewhere when the time limit runs out.
Result run_dialogue(const std::string& name, const std::vector<Step>& steps,
                    const Options& options = {});

// What a program had printed each time it waited for keyboard input.
struct Stepwise {
    std::vector<std::string> seen;   // all of standard output at each wait
    Result result;
};

// Runs NAME and, each time it waits to read standard input with nothing
// left to read, records all it has printed so far and then types the next
// of LINES, or ends the input once they are used up.  It watches the
// program's own process (Linux's /proc), so it fails through
// COURSE_LAUNCHER.
//
// With AS_UNBUFFERED, standard input and output are a terminal rather than
// pipes.  The C library then writes standard output line by line and,
// since standard input is a terminal too, flushes it before each read that
// has to wait: each wait shows what the program would have shown with its
// output not buffered at all, whether it is linked statically or not.
Stepwise run_stepwise(const std::string& name,
                      const std::vector<std::string>& lines,
                      const Options& options = {}, bool as_unbuffered = false);

}  // namespace course
