// ./course check: a learner's program against the course's own cases.
//
// The learner's files are compiled (with the sanitizers where the compiler
// has them) into a fresh temporary folder, and the course's tests for the
// program are run with that executable in place of the course's own
// (COURSE_PROGRAM); the records they leave (COURSE_REPORT) become an
// outcome (outcome.h), which a renderer (render.h) puts in plain words.  The
// temporary folder is removed afterwards.
#pragma once

#include <string>
#include <vector>

#include "outcome.h"

namespace check {

struct Settings {
    Language language = Language::japanese;
    bool full = false;            // the sanitizers' whole reports too
    bool all = false;             // every failed case in full, not once per cause
    std::string source_dir;       // the course's source tree
    std::string build_dir;        // the build that holds the course's tests
    int run_ms = 2000;            // each run of the program
    int tests_ms = 120000;        // all the runs of one submission
    long output_limit = 1 << 20;  // bytes one run may print
    int shards = 1;               // processes that share each suite of tests
};


// The chapter folder that holds the program NAME ("chapter12"), or "".
std::string chapter_of(const std::string& source_dir, const std::string& name);

// Checks the program NAME built from FILES; no FILES: the course's own.
Outcome check_program(const std::string& name, const std::vector<std::string>& files,
                      const Settings& settings);

// The source files of one submission: FILE itself, or the C and C++
// sources inside a folder.
std::vector<std::string> sources_of(const std::string& submission);

}  // namespace check
