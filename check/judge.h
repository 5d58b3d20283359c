// The judge: what the course's tests recorded (testing/report.h) read as
// the cases of one check, each passed or failed with its findings.  It
// writes no words: a renderer (render.h) does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "outcome.h"
#include "report.h"

namespace check {

struct Judging {
    std::string program;               // the course's name for it
    std::map<std::string, std::string> texts;   // the learner's files by the names they gave
    int run_ms = 2000;                 // each run's time limit
    long output_limit = 1 << 20;       // bytes one run may print
    // Each test's place in the order the tests are listed, by "Suite.test":
    // the cases come back in that order.
    std::map<std::string, size_t> order;
};

// The cases in RECORDS that ran the program, each with the findings that
// say why it failed.
std::vector<Case> judge(const std::vector<course::Record>& records, const Judging& judging);

// What the system could not contain in the runs RECORDS tell of ("files
// network", "all"), or "" when it contained them all.
std::string uncontained_in(const std::vector<course::Record>& records);

}  // namespace check
