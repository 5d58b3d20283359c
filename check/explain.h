// What went wrong in a run, as a finding (outcome.h): a crash or memory
// error that a sanitizer reported.
#pragma once

#include <string>
#include <vector>

#include "outcome.h"

namespace check {

// The first sanitizer report in ERR, with the place in one of SOURCES (file
// names as the learner gave them) where it happened; its evidence is ERR.
// A finding without a kind when ERR holds no report.
Finding sanitizer_finding(const std::string& err, const std::vector<std::string>& sources);

// The name of a signal that ended a program, e.g. "Segmentation fault".
std::string signal_name(int signal);

}  // namespace check
