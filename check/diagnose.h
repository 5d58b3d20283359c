// The compiler's errors and warnings as findings the learner can act on:
// what is wrong, where in their own file, and (in the catalogue's
// sentence) what to do; the compiler's own line is kept as the evidence.
//
// Which message means which mistake is data, check/compile_hints.tsv: a
// row per hint, tried in order, the first that fits wins:
//     slug<TAB>match<TAB>step<TAB>fixture
// MATCH is a regular expression (ECMAScript) searched for in
// "error: MESSAGE" or "warning: MESSAGE" (quotes as '...', whether the
// compiler wrote ‘...’ or `...'), or, led by "source: ", in each line of
// the learner's code; the groups that took part are the sentence's
// arguments, in order.  {NAME} in a match stands for the expression of a
// line "#define NAME<TAB>expression".  STEP names what the code adds
// ("-" for nothing): it may move the place, add arguments, choose a
// related sentence, or turn the row down, and the next row is tried.
// FIXTURE is the small wrong program (under check/fixtures) that shows it.
#pragma once

#include <string>
#include <vector>

#include "outcome.h"
#include "source.h"

namespace check {

// One finding for each error of the compiler's OUTPUT and for each warning,
// in its order, then the mistakes seen in SOURCES themselves; a mistake
// said once (a name once per file, a character once per line), and
// nothing more about a line once a character on it is named.  An error or
// warning no row knows is "compiler-error" or "compiler-warning".  Places
// are in SOURCES with the column in characters; OUTPUT is gcc's (columns
// by display width) or clang's (by bytes), in any locale.
std::vector<Finding> compile_findings(const std::string& output, const std::vector<Source>& sources);

// Steps of two names apart: a letter changed, added, dropped, or two side by
// side swapped ("wieght" for "weight" is one).
size_t edit_distance(const std::string& a, const std::string& b);

}  // namespace check
