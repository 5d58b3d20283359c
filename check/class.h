// ./course check NAME FOLDER: a class's work.  Each C or C++ file in
// FOLDER, and each sub-folder of such files, is one submission; they are
// checked side by side, with one line each at the end and the results
// folder (results.h) written.  On a terminal one line shows the progress;
// Ctrl-C stops the check and keeps what was done, marked as stopped.
#pragma once

#include <string>

#include "checker.h"

namespace check {

struct ClassOptions {
    std::string out;    // the results folder
    std::string csv;    // a summary of counts too (the older form), or ""
};

// The exit status: 0 when every submission passes every case, 1 when one
// fails, 2 when there is nothing to check or the results cannot be
// written, 130 when stopped by Ctrl-C.
int check_class(const std::string& name, const std::string& folder, const ClassOptions& options,
                const Settings& settings);

}  // namespace check
