/*
 * Counts an outcome's cases through one filter, each of the four methods choosing whether to keep
 * only main cases, only passed ones, both, or neither.
 */
#include "outcome.h"

#include <algorithm>

namespace check {

namespace {

// A false flag leaves its filter off, so count(cases, false, false) counts every case.
int count(const std::vector<Case>& cases, bool main_only, bool passed_only)
{
    return static_cast<int>(std::count_if(cases.begin(), cases.end(), [&](const Case& c) {
        return (!main_only || c.main) && (!passed_only || c.passed);
    }));
}

}  // namespace

int Outcome::passed() const { return count(cases, false, true); }
int Outcome::total() const { return count(cases, false, false); }
int Outcome::main_passed() const { return count(cases, true, true); }
int Outcome::main_total() const { return count(cases, true, false); }

}  // namespace check
