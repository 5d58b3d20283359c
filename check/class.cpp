#include "class.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "results.h"
#include "words.h"

namespace fs = std::filesystem;

namespace check {

namespace {

// Set by Ctrl-C, read by every worker: a lock-free atomic is safe for both.
std::atomic<bool> stopping = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void on_interrupt(int)
{
    stopping = true;
}

// Each C or C++ file and each sub-folder of FOLDER, by name.
std::vector<fs::path> submissions_in(const std::string& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        if (p.filename().string().starts_with(".")) {
            continue;
        }
        if (entry.is_directory(ec) || p.extension() == ".c" || p.extension() == ".cpp") {
            found.push_back(p);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool passes_all(const Submission& s)
{
    const Outcome& o = s.outcome;
    return s.checked && !o.usage_error() && o.compiled && o.complete && o.total() > 0 && o.passed() == o.total();
}

Outcome refused(const std::string& name, Finding why)
{
    Outcome o;
    o.program = name;
    o.refused.push_back(std::move(why));
    return o;
}

// Whether PATH, or a file it holds, leads out of the class's FOLDER through
// a symbolic link: a submission is checked only for what lies inside it.
bool leads_out(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    fs::path inside = fs::weakly_canonical(folder, ec);
    auto out = [&](const fs::path& p) {
        fs::path real = fs::weakly_canonical(p, ec);
        auto [end, at] = std::mismatch(inside.begin(), inside.end(), real.begin(), real.end());
        return ec || end != inside.end();
    };
    if (out(path)) {
        return true;
    }
    for (const std::string& file : sources_of(path.string())) {
        if (out(file)) {
            return true;
        }
    }
    return false;
}

Outcome check_one(const std::string& name, const fs::path& submission, const Settings& settings)
{
    if (leads_out(submission, submission.parent_path())) {
        return refused(name, {"results-link-outside"_words, {}, {submission.filename().string()}});
    }
    std::vector<std::string> files = sources_of(submission.string());
    if (files.empty()) {
        // With no files check_program would check the course's own program.
        return refused(name, {"results-no-source"_words, {}, {submission.filename().string()}});
    }
    return check_program(name, files, settings);
}

// Ends at once each command a check is running (each runs in a process
// group of its own): after Ctrl-C no check's result is kept, so none need
// finish.  SIGTERM lets the compiler remove its temporary files; the checker
// kills whatever a command leaves.  Where there is no /proc the checks are
// left to end by themselves.
void end_running_commands()
{
    std::error_code ec;
    pid_t me = getpid();
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // "pid (command) state ppid pgrp ...": the command may hold spaces.
        char state = 0;
        long parent = 0, group = 0;
        long pid = std::atol(line.c_str());
        if (std::sscanf(line.c_str() + line.rfind(')') + 1, " %c %ld %ld", &state, &parent, &group) == 3 &&
            parent == me && group == pid) {
            kill(static_cast<pid_t>(-group), SIGTERM);
        }
    }
}

// Waits for WORKERS, ending the commands their checks run: a check may
// start another command after one is ended, so until every worker has
// seen the stop.
void join_ending_commands(std::vector<std::thread>& workers)
{
    std::atomic<bool> joined = false;
    std::thread ender([&] {
        while (!joined) {
            end_running_commands();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    for (std::thread& t : workers) {
        t.join();
    }
    workers.clear();
    joined = true;
    ender.join();
}

// "about 1 min 20 s" and the like.
std::string duration_text(Language l, double seconds)
{
    long whole = static_cast<long>(seconds + 0.5);
    if (whole >= 60) {
        return say(l, "results-minutes-left"_words, {std::to_string(whole / 60), std::to_string(whole % 60)});
    }
    return say(l, "results-seconds-left"_words, {std::to_string(whole)});
}

class Progress {
public:
    Progress(size_t total, Language language)
        : total_(total), language_(language), shown_(isatty(STDERR_FILENO) == 1),
          start_(std::chrono::steady_clock::now())
    {
    }

    // One line, written over the last: done / total, the failures so
    // far, and the time left at the pace so far.
    void show(size_t done, size_t failing)
    {
        if (!shown_) {
            return;
        }
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::string left = done == 0 ? say(language_, "results-time-unknown"_words)
                                     : duration_text(language_, elapsed / done * (total_ - done));
        std::string line = say(language_, "results-progress"_words,
                               {std::to_string(done), std::to_string(total_), std::to_string(failing), left});
        if (line != last_) {
            std::fprintf(stderr, "\r%s\033[K", line.c_str());
            std::fflush(stderr);
            last_ = line;
        }
    }

    void clear() const
    {
        if (shown_) {
            std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
        }
    }

private:
    size_t total_;
    Language language_;
    bool shown_;
    std::chrono::steady_clock::time_point start_;
    std::string last_;
};

// Checks every submission, a core's worth at a time, until done or Ctrl-C.
std::vector<Submission> check_all(const std::string& name, const std::vector<fs::path>& paths,
                                  const Settings& settings)
{
    std::vector<Submission> submissions(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        submissions[i].name = paths[i].filename().string();
    }
    std::mutex mutex;
    std::condition_variable finished;
    size_t done = 0, failing = 0;
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i = next++; i < paths.size() && !stopping; i = next++) {
            auto start = std::chrono::steady_clock::now();
            Outcome outcome = check_one(name, paths[i], settings);
            std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            Submission& s = submissions[i];
            s.outcome = std::move(outcome);
            s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            s.checked = true;
            done++;
            failing += passes_all(s) ? 0 : 1;
            finished.notify_one();
        }
    };
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (size_t w = 0; w < std::min<size_t>(cores, paths.size()); ++w) {
        workers.emplace_back(work);
    }
    Progress progress(paths.size(), settings.language);
    {
        std::unique_lock lock(mutex);
        while (done < paths.size() && !stopping) {
            progress.show(done, failing);
            finished.wait_for(lock, std::chrono::milliseconds(250));
        }
    }
    progress.clear();
    if (stopping) {
        std::fprintf(stderr, "%s\n", say(settings.language, "results-stopping"_words).c_str());
        join_ending_commands(workers);
    }
    for (std::thread& t : workers) {
        t.join();
    }
    return submissions;
}

// Display columns of TEXT on a terminal: CJK characters take two.
size_t width_of(const std::string& text)
{
    size_t width = 0;
    for (unsigned char c : text) {
        if ((c & 0xc0) != 0x80) {
            width += c >= 0xe3 ? 2 : 1;
        }
    }
    return width;
}

// A line each: the submission's name, then how it did.
void print_lines(const std::vector<Submission>& submissions, Language l)
{
    size_t width = 0;
    for (const Submission& s : submissions) {
        width = std::max(width, width_of(s.name));
    }
    for (const Submission& s : submissions) {
        const Outcome& o = s.outcome;
        std::string line = s.name + std::string(width - width_of(s.name) + 2, ' ');
        if (!s.checked) {
            line += say(l, "results-interrupted"_words);
        } else if (o.usage_error()) {
            line += say(l, "results-refused"_words);
        } else if (!o.compiled) {
            line += say(l, "results-not-compiled"_words);
        } else {
            line += say(l, "results-line"_words, {std::to_string(o.passed()), std::to_string(o.total()),
                                                  std::to_string(o.main_passed()), std::to_string(o.main_total())});
            if (!o.complete) {
                line += " " + say(l, "results-timed-out"_words);
            }
        }
        std::printf("%s\n", line.c_str());
    }
}

// The older summary: counts only, a row each.
bool write_counts(const std::string& path, const std::vector<Submission>& submissions)
{
    std::ofstream table(path, std::ios::trunc);
    table << "submission,compiled,passed,total,main_passed,main_total,complete\n";
    for (const Submission& s : submissions) {
        const Outcome& o = s.outcome;
        std::string quoted = "\"";
        for (char c : s.name) {
            quoted += c == '"' ? "\"\"" : std::string(1, c);
        }
        table << quoted << "\"," << (o.compiled ? 1 : 0) << "," << o.passed() << "," << o.total() << ","
              << o.main_passed() << "," << o.main_total() << "," << (s.checked && o.complete ? 1 : 0) << "\n";
    }
    table.close();
    return static_cast<bool>(table);
}

std::string now_text()
{
    std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", std::localtime(&now));
    return text;
}

}  // namespace

int check_class(const std::string& name, const std::string& folder, const ClassOptions& options,
                const Settings& settings)
{
    Language l = settings.language;
    std::vector<fs::path> paths = submissions_in(folder);
    if (paths.empty()) {
        std::fprintf(stderr, "%s\n", say(l, "results-no-submission"_words, {folder}).c_str());
        return 2;
    }
    std::string error;
    if (!may_write_results(options.out, name, l, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);

    Class c;
    c.program = name;
    c.checked_at = now_text();
    c.submissions = check_all(name, paths, settings);
    c.interrupted = stopping;
    print_lines(c.submissions, l);

    if (!write_results(options.out, c, settings, error) ||
        (!options.csv.empty() && !write_counts(options.csv, c.submissions))) {
        if (error.empty()) {
            error = say(l, "results-not-written"_words, {options.csv});
        }
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", say(l, "results-written"_words, {(fs::path(options.out) / name / "index.html").string()}).c_str());
    if (c.interrupted) {
        return 130;
    }
    return std::all_of(c.submissions.begin(), c.submissions.end(), passes_all) ? 0 : 1;
}

}  // namespace check
