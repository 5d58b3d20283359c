// ./course check [--en] [--full] [--all] [--out FOLDER] [--csv FILE] NAME [FILE... | FOLDER]
//
// NAME alone checks the course's own program.  FILE... is one learner's
// program (several files for a program in several files).  A single
// FOLDER is a class's work (class.h), its results written into
// check-FOLDER/ (one results folder per class, a program a folder in it)
// or the --out FOLDER.
//
// Exit status: 0 when every case passes, 1 when one fails, 2 for a usage
// error or a program that does not compile.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "checker.h"
#include "class.h"
#include "render.h"

namespace fs = std::filesystem;

namespace {

using check::Language;
using check::operator""_words;

Language language_of_locale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return std::string(value).starts_with("en") ? Language::english : Language::japanese;
        }
    }
    return Language::japanese;
}

int usage(Language l)
{
    std::fputs((say(l, "usage"_words) + "\n").c_str(), stderr);
    return 2;
}

int status_of(const check::Outcome& o)
{
    if (o.usage_error() || !o.compiled) {
        return 2;
    }
    return o.total() > 0 && o.passed() == o.total() && o.complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    check::Settings settings;
    settings.language = language_of_locale();
    settings.source_dir = COURSE_SOURCE_DIR;
    settings.build_dir = COURSE_BUILD_DIR;
    check::ClassOptions class_options;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--en") {
            settings.language = Language::english;
        } else if (arg == "--ja") {
            settings.language = Language::japanese;
        } else if (arg == "--full") {
            settings.full = true;
        } else if (arg == "--all") {
            settings.all = true;
        } else if (arg == "--out" && i + 1 < argc) {
            class_options.out = argv[++i];
        } else if (arg == "--csv" && i + 1 < argc) {
            class_options.csv = argv[++i];
        } else if (arg.starts_with("--")) {
            return usage(settings.language);
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        return usage(settings.language);
    }
    std::string name = args[0];
    std::vector<std::string> files(args.begin() + 1, args.end());
    std::error_code ec;
    if (files.size() == 1 && fs::is_directory(files[0], ec)) {
        if (check::chapter_of(settings.source_dir, name).empty()) {
            files.clear();
        } else {
            // One results folder per class, each program checked a folder in it.
            if (class_options.out.empty()) {
                class_options.out = "check-" + fs::weakly_canonical(fs::absolute(files[0])).filename().string();
            }
            return check::check_class(name, files[0], class_options, settings);
        }
    }
    // One program: its tests are shared out over the cores that are idle
    // (on a busy machine more shards would only slow each run, and a run has
    // a time limit).  A class shares out its submissions instead.
    double load = 0;
    getloadavg(&load, 1);
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.shards = std::max(1, cores - static_cast<int>(load + 0.5));
    check::Outcome outcome = check::check_program(name, files, settings);
    std::fputs(check::report_text(outcome, settings).c_str(), outcome.usage_error() ? stderr : stdout);
    return status_of(outcome);
}
