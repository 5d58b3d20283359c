// A class's results as a folder an instructor can act on:
//
//     OUT/index.html           the programs checked into OUT, each a link
//     OUT/NAME/index.html      one page: submissions by cases, each report
//     OUT/NAME/results.csv     a row per submission (UTF-8 with a BOM, for Excel)
//     OUT/NAME/results.json    the same, for a machine
//     OUT/NAME/taro.c.txt      each submission's report, as the learner sees it
//
// Every form is made from the same outcomes through the renderers
// (render.h), so that none can disagree with another.  Checking NAME again
// replaces OUT/NAME as a whole; another program is added beside it.
#pragma once

#include <string>
#include <vector>

#include "checker.h"
#include "outcome.h"

namespace check {

// One submission of a class and what its check found.
struct Submission {
    std::string name;           // its file or folder name in the class folder
    bool checked = false;       // false: the run was stopped before it
    Outcome outcome = {};
    double seconds = 0;         // how long its check took
};

struct Class {
    std::string program;
    std::vector<Submission> submissions;   // in the order to show them
    bool interrupted = false;              // stopped before every submission was checked
    std::string checked_at;                // when, as "2024-05-01 13:45"
};

// The file name of a submission's report: its name with ".txt", with each
// character that a file name may not hold here or on Windows replaced, so
// that it stays inside its folder.  TAKEN: names given already, to tell
// apart two that would be the same.
std::string report_name(const std::string& submission, const std::vector<std::string>& taken);

// Each form, as the bytes of its file.
std::string results_csv(const Class& c, const Settings& settings);
std::string results_json(const Class& c, const Settings& settings);
std::string results_page(const Class& c, const Settings& settings);

// Whether write_results may write PROGRAM's results into OUT: false, with
// why in ERROR, when OUT holds a folder or index.html that results did not
// make.  Asked before a class is checked, so that no check is wasted.
bool may_write_results(const std::string& out, const std::string& program, Language language,
                       std::string& error);

// Writes the program's folder under OUT (replacing an earlier one) and
// OUT/index.html; false when a file cannot be written, or when OUT holds a
// folder or index.html that results did not make, with why in ERROR (a
// sentence in the settings' language).
bool write_results(const std::string& out, const Class& c, const Settings& settings, std::string& error);

}  // namespace check
