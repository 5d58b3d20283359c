// Plain words for what went wrong: a compiler warning that names a classic
// mistake, or a crash or memory error that a sanitizer reported.
#pragma once

#include <string>
#include <vector>

#include "compare.h"

namespace check {

// One warning of the compiler: where it is, what it says, and a hint when
// it is one of the mistakes learners make (else the hint is empty).
struct Warning {
    std::string where;    // "bmi.c:7"
    std::string message;  // the compiler's own words
    std::string hint;
};

// The warnings in a compiler's OUTPUT.
std::vector<Warning> warnings_in(const std::string& output, Language language);

// One sentence for the first sanitizer report in ERR, with the place in
// one of SOURCES (file names as the learner gave them) where it happened;
// empty when ERR holds no report.
std::string explain_sanitizer(const std::string& err, const std::vector<std::string>& sources,
                              Language language);

// The name of a signal that ended a program, e.g. "Segmentation fault".
std::string signal_name(int signal);

}  // namespace check
