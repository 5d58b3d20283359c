// What went wrong, as findings (outcome.h): a compiler warning that names a
// classic mistake, or a crash or memory error that a sanitizer reported.
#pragma once

#include <string>
#include <vector>

#include "outcome.h"

namespace check {

// The warnings in a compiler's OUTPUT, each once: a finding of the kind
// of the learner's mistake it names, or "compiler-warning"; its evidence is
// the compiler's own words.
std::vector<Finding> warnings_in(const std::string& output);

// The first sanitizer report in ERR, with the place in one of SOURCES (file
// names as the learner gave them) where it happened; its evidence is ERR.
// A finding without a kind when ERR holds no report.
Finding sanitizer_finding(const std::string& err, const std::vector<std::string>& sources);

// The name of a signal that ended a program, e.g. "Segmentation fault".
std::string signal_name(int signal);

}  // namespace check
