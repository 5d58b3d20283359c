// ./course check [--en] [--full] [--all] [--csv FILE] NAME [FILE... | FOLDER]
//
// NAME alone checks the course's own program.  FILE... is one learner's
// program (several files for a program in several files).  A single
// FOLDER is a class's work: each C or C++ file in it, and each sub-folder
// of such files, is one submission; they are checked side by side, one
// line each, with a summary in CSV.
//
// Exit status: 0 when every case passes, 1 when one fails, 2 for a usage
// error or a program that does not compile.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "checker.h"
#include "render.h"

namespace fs = std::filesystem;

namespace {

using check::Language;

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
    std::fputs(say(l,
                   "使い方: ./course check [--en] [--full] [--all] [--csv ファイル] 名前 [ソースファイル... | フォルダ]\n",
                   "usage: ./course check [--en] [--full] [--all] [--csv FILE] NAME [SOURCE... | FOLDER]\n")
                   .c_str(),
               stderr);
    return 2;
}

int status_of(const check::Outcome& o)
{
    if (o.usage_error() || !o.compiled) {
        return 2;
    }
    return o.total() > 0 && o.passed() == o.total() && o.complete ? 0 : 1;
}

// A CSV field: quoted, with quotes doubled.
std::string csv(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

int check_class(const std::string& name, const std::string& folder, const std::string& csv_path,
                const check::Settings& settings)
{
    Language l = settings.language;
    std::vector<fs::path> submissions;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        if (p.filename().string().starts_with(".")) {
            continue;
        }
        if (entry.is_directory() || p.extension() == ".c" || p.extension() == ".cpp") {
            submissions.push_back(p);
        }
    }
    std::sort(submissions.begin(), submissions.end());
    if (submissions.empty()) {
        std::fprintf(stderr, "%s%s\n", folder.c_str(),
                     say(l, " に提出物（.c・.cpp ファイルかフォルダ）がありません",
                         " holds no submission (a .c or .cpp file, or a folder)")
                         .c_str());
        return 2;
    }
    std::vector<check::Outcome> outcomes(submissions.size());
    std::atomic<size_t> next = 0;
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < std::min<size_t>(workers, submissions.size()); ++w) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < submissions.size(); i = next++) {
                std::vector<std::string> files = check::sources_of(submissions[i].string());
                if (files.empty()) {
                    continue;
                }
                outcomes[i] = check::check_program(name, files, settings);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    std::ofstream table(csv_path, std::ios::trunc);
    table << "submission,compiled,passed,total,main_passed,main_total,complete\n";
    bool all = true;
    size_t width = 0;
    for (const fs::path& p : submissions) {
        width = std::max(width, p.filename().string().size());
    }
    for (size_t i = 0; i < submissions.size(); ++i) {
        const check::Outcome& o = outcomes[i];
        std::string who = submissions[i].filename().string();
        std::string line = who + std::string(width - who.size() + 2, ' ');
        if (!o.compiled) {
            line += say(l, "コンパイルできません", "does not compile");
        } else {
            line += std::string(say(l, "合格 ", "passed ")) + std::to_string(o.passed()) + "/" +
                    std::to_string(o.total()) + say(l, "（主な動作 ", " (main behaviour ") +
                    std::to_string(o.main_passed()) + "/" + std::to_string(o.main_total()) + say(l, "）", ")");
            if (!o.complete) {
                line += say(l, " 時間切れ", " timed out");
            }
        }
        std::printf("%s\n", line.c_str());
        table << csv(who) << "," << (o.compiled ? 1 : 0) << "," << o.passed() << "," << o.total() << ","
              << o.main_passed() << "," << o.main_total() << "," << (o.complete ? 1 : 0) << "\n";
        all = all && status_of(o) == 0;
    }
    table.close();
    std::printf("%s%s\n", say(l, "集計: ", "Summary: ").c_str(), csv_path.c_str());
    return table ? (all ? 0 : 1) : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    check::Settings settings;
    settings.language = language_of_locale();
    settings.source_dir = COURSE_SOURCE_DIR;
    settings.build_dir = COURSE_BUILD_DIR;
    std::string csv_path;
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
        } else if (arg == "--csv" && i + 1 < argc) {
            csv_path = argv[++i];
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
            if (csv_path.empty()) {
                csv_path = "check-" + name + ".csv";
            }
            return check_class(name, files[0], csv_path, settings);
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
