// What a check found, as data: the judge (judge.h) fills it and writes no
// words; each renderer (render.h) turns it into one form (the learner's
// text, a class's CSV row...) and decides nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compare.h"

namespace check {

// A place in the learner's own source: the file as they named it.
struct Place {
    std::string file;
    int line = 0;      // 0: the file as a whole
    int column = 0;    // 0: unknown
};

// One thing the checker found.  Its kind is the slug of its sentence in the
// catalogue (words.h), which ARGS fill.  What else a kind uses is said where
// the judge makes it; EXPECTED and ACTUAL hold the two sides of a
// difference, EVIDENCE a tool's own words (the compiler's message, a
// sanitizer's whole report).
struct Finding {
    std::string kind;
    Place place = {};
    std::vector<std::string> args = {};
    std::string evidence = {};
    std::string expected = {};
    std::string actual = {};
    Layout layout = {};    // a raw-byte file's records
    bool raw = false;      // EXPECTED and ACTUAL are compared byte for byte
    bool hint = false;     // it names a likely cause, not only what was seen
    bool error = false;    // the compiler refused the program for it
};

// One case of the course's tests, as the learner's program did in it.
struct Case {
    std::string label;         // the tests' English label ("no input")
    bool main = true;          // main behaviour, or an answer to bad input
    bool passed = false;
    std::vector<Finding> findings;   // why it failed, in the order to read them
    // Why, as a key: the cases of one cause are mended together.
    std::string cause = {};
};

struct Outcome {
    std::string program;                 // the course's name for it
    std::vector<std::string> files;      // as the learner named them
    std::map<std::string, std::string> texts;   // each file's bytes, by that name
    // A finding that stopped the check before it began (no such program,
    // a file that is no source); the rest is then empty.
    std::vector<Finding> refused;
    bool compiled = false;
    std::vector<Finding> build;          // the compiler's errors, warnings and notes
    std::vector<Case> cases;             // main behaviour first, in the tests' order
    bool complete = true;                // false when time ran out before the end

    int passed() const;
    int total() const;
    int main_passed() const;
    int main_total() const;
    bool usage_error() const { return !refused.empty(); }
};

}  // namespace check
