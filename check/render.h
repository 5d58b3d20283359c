// The renderers: each turns an outcome (outcome.h) into one form, with its
// words from the catalogue (words.h), and decides nothing.
#pragma once

#include <string>

#include "checker.h"
#include "outcome.h"

namespace check {

// The learner's report, as text for a terminal.
std::string report_text(const Outcome& outcome, const Settings& settings);

// A case's label in the report's language (check/labels.tsv).
std::string case_label(const Case& c, const Settings& settings);

// What the report shows under a failed case's label: its findings, each in
// words with its evidence (unindented; empty for a case that passed).
std::string case_text(const Case& c, const Settings& settings);

}  // namespace check
