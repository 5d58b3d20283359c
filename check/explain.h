// What went wrong in a run, as a finding (outcome.h): a crash or memory
// error that a sanitizer reported.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "outcome.h"

namespace check {

// The learner's files by name (as they gave it), with their text.
using Texts = std::map<std::string, std::string>;

// The first sanitizer report in ERR, with the first place in the learner's
// own files (TEXTS) that it names, even when the crash itself is inside the
// C library, and, where that line shows it, the likely cause: a FILE* from
// an fopen never checked, a null string, a string too long for its array.
// Its evidence is ERR.  A finding without a kind when ERR holds no report.
Finding sanitizer_finding(const std::string& err, const Texts& texts);

// The name of a signal that ended a program, e.g. "Segmentation fault".
std::string signal_name(int signal);

}  // namespace check
