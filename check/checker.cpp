#include "checker.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "diagnose.h"
#include "explain.h"
#include "judge.h"
#include "process.h"
#include "report.h"
#include "symbolize.h"

namespace fs = std::filesystem;

namespace check {

namespace {

// Runs ARGS with VARIABLES added to its environment, for at most LIMIT, in a
// process group of its own; OUTPUT says what it prints that is kept.
course::Result run(const std::vector<std::string>& args, const std::vector<std::string>& variables,
                   std::chrono::milliseconds limit, course::Output output = course::Output::merged,
                   const course::Containment& contain = {})
{
    course::Command command{args, variables};
    command.timeout = limit;
    command.output = output;
    command.contain = contain;
    return course::run_command(command);
}

// ---------------------------------------------------------------------------
// Compiling

bool is_c(const fs::path& file)
{
    return file.extension() == ".c";
}

bool is_cpp(const fs::path& file)
{
    return file.extension() == ".cpp" || file.extension() == ".cc" || file.extension() == ".cxx";
}

std::string tool(const char* variable, const char* otherwise)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : otherwise;
}

struct Built {
    bool ok = false;
    bool sanitized = false;
    bool clang = false;    // built by clang, not by gcc
    std::string output;    // the compiler's messages
};

// Whether SOURCES use the bounds-checked functions of Visual Studio's C
// library (the course's own strcpy_s among them).
bool for_visual_studio(const std::vector<Source>& sources)
{
    static const std::regex names(
        "\\b(scanf_s|fscanf_s|sscanf_s|fopen_s|strcpy_s|strcat_s|strncpy_s|sprintf_s|gets_s|errno_t|_countof)\\b");
    return std::any_of(sources.begin(), sources.end(),
                       [](const Source& s) { return std::regex_search(s.text, names); });
}

// The compilers and their flags for a learner's program.
struct Toolchain {
    std::string cc, cxx;
    bool clang = false;                    // clang, not gcc
    std::vector<std::string> flags;        // for every build
    std::vector<std::string> sanitizers;   // for a build with the sanitizers
};

Toolchain toolchain_for(bool cpp, bool visual_studio, const Settings& settings)
{
    Toolchain tools{tool("CC", "gcc"), tool("CXX", "g++"), false, {}, {}};
    tools.clang = (cpp ? tools.cxx : tools.cc).find("clang") != std::string::npos;
    // An unset local holds a value that shows, Visual Studio's #pragma
    // warning lines are let be, and a program written for Visual Studio gets
    // its scanf_s and the like.
    tools.flags = {"-g", "-O1", "-fno-omit-frame-pointer", "-Wall", "-Wextra", "-Wimplicit-fallthrough",
                   "-fdiagnostics-color=never", "-Wno-unknown-pragmas", "-ftrivial-auto-var-init=pattern",
                   "-I" + settings.source_dir + "/common"};
    if (visual_studio) {
        tools.flags.insert(tools.flags.end(),
                           {"-include", settings.source_dir + "/check/visual_studio/visual_studio.h"});
    }
    // The sanitizers' runtime linked into the program: a run then starts
    // and ends (leak check included) in a third of the time, since there is
    // no second copy of the runtime's data in a shared library to scan.
    tools.sanitizers = {"-fsanitize=address,undefined", "-fno-sanitize-recover=all"};
    if (tools.clang) {
        tools.sanitizers.push_back("-static-libsan");
    } else {
        tools.sanitizers.insert(tools.sanitizers.end(), {"-static-libasan", "-static-libubsan"});
    }
    return tools;
}

// Builds EXECUTABLE from the C and C++ FILES, with the sanitizers or not.
Built build_with(const Toolchain& tools, const std::vector<std::string>& files, const std::string& executable,
                 const std::string& folder, bool sanitize)
{
    Built built;
    built.sanitized = sanitize;
    built.clang = tools.clang;
    std::vector<std::string> c_files, cpp_files;
    for (const std::string& file : files) {
        (is_c(file) ? c_files : cpp_files).push_back(file);
    }
    auto command = [&](const std::string& compiler, const std::string& standard) {
        std::vector<std::string> args = {compiler, standard};
        args.insert(args.end(), tools.flags.begin(), tools.flags.end());
        if (sanitize) {
            args.insert(args.end(), tools.sanitizers.begin(), tools.sanitizers.end());
        }
        return args;
    };
    // The compiler's messages are read for hints: the same words and quotes
    // whatever the learner's locale.  It writes only in FOLDER, where its
    // temporary files go too, and a source that asks too much of it (one
    // that includes /dev/zero) meets a limit.
    const std::vector<std::string> environment = {"LC_ALL=C", "TMPDIR=" + folder + "/tmp"};
    const course::Containment contain = course::compiler_containment(folder);
    std::vector<std::string> link;
    if (cpp_files.empty()) {
        link = command(tools.cc, "-std=c17");
        link.insert(link.end(), c_files.begin(), c_files.end());
    } else {
        // C files become objects of their own; the C++ compiler links.
        link = command(tools.cxx, "-std=c++20");
        link.insert(link.end(), cpp_files.begin(), cpp_files.end());
        int n = 0;
        for (const std::string& file : c_files) {
            std::string object = executable + "." + std::to_string(n++) + ".o";
            std::vector<std::string> args = command(tools.cc, "-std=c17");
            args.insert(args.end(), {"-c", file, "-o", object});
            course::Result ran = run(args, environment, std::chrono::seconds(60), course::Output::merged, contain);
            built.output += ran.out;
            if (ran.status != 0) {
                return built;
            }
            link.push_back(object);
        }
    }
    link.insert(link.end(), {"-o", executable, "-lm"});
    course::Result ran = run(link, environment, std::chrono::seconds(60), course::Output::merged, contain);
    built.output += ran.out;
    built.ok = ran.status == 0 && !ran.timed_out;
    return built;
}

// OUTPUT with each of FILES named as the learner knows it, by its name.
std::string shortened(std::string output, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::string name = fs::path(file).filename().string();
        for (size_t at = output.find(file); at != std::string::npos; at = output.find(file, at + name.size())) {
            output.replace(at, file.size(), name);
        }
    }
    return output;
}

Built compile(const std::vector<std::string>& files, bool visual_studio, const std::string& executable,
              const std::string& folder, const Settings& settings)
{
    bool cpp = std::any_of(files.begin(), files.end(), [](const std::string& f) { return is_cpp(f); });
    Toolchain tools = toolchain_for(cpp, visual_studio, settings);
    Built built = build_with(tools, files, executable, folder, true);
    // A compiler without the sanitizers still builds the program.
    if (!built.ok && (built.output.find("sanitize") != std::string::npos ||
                      built.output.find("asan") != std::string::npos ||
                      built.output.find("ubsan") != std::string::npos)) {
        built = build_with(tools, files, executable, folder, false);
    }
    built.output = shortened(built.output, files);
    return built;
}

// ---------------------------------------------------------------------------
// The places in the sanitizers' reports

// The command that names the functions and lines at addresses of a program
// (addr2line, or llvm-symbolizer), or none.  With one, the learner's program
// runs with the sanitizers' own symbolizer off, and the checker names the
// places in its reports itself (symbolize.h); without, the sanitizers do.
// A program that CLANG built is read with llvm-symbolizer first: addr2line
// does not find the calls that clang inlined.
std::vector<std::string> symbolizer(bool clang)
{
#ifdef __APPLE__
    // A Mac's reports name their modules in a form of their own.
    return {};
#else
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::vector<const char*> names = {"addr2line", "llvm-symbolizer"};
    if (clang) {
        std::swap(names[0], names[1]);
    }
    for (const char* name : names) {
        std::istringstream list(folders);
        std::string folder;
        while (std::getline(list, folder, ':')) {
            std::string file = (fs::path(folder.empty() ? "." : folder) / name).string();
            if (access(file.c_str(), X_OK) == 0) {
                return {file, "-a", "-f", "-i", "-C", "-e"};
            }
        }
    }
    return {};
#endif
}

// The texts of RECORD that may hold a sanitizer's report: what the
// program wrote to standard error, and a failed check's message.
std::vector<std::string*> reports_in(course::Record& record)
{
    std::vector<std::string*> texts;
    for (auto& [name, value] : record.fields) {
        if (name == "err" || name == "message") {
            texts.push_back(&value);
        }
    }
    return texts;
}

// The frames in EXECUTABLE of every report in RECORDS named by function
// and line, with a single run of COMMAND (from symbolizer()).
void symbolize(std::vector<course::Record>& records, const std::string& executable,
               const std::vector<std::string>& command)
{
    if (command.empty()) {
        return;
    }
    // The sanitizers name the executable by its real path.
    std::vector<std::string> modules = {executable};
    std::error_code ec;
    std::string real = fs::canonical(executable, ec).string();
    if (!ec && real != executable) {
        modules.push_back(real);
    }
    std::set<std::uint64_t> offsets;
    for (course::Record& record : records) {
        for (std::string* text : reports_in(record)) {
            for (std::uint64_t offset : offsets_in(*text, modules)) {
                offsets.insert(offset);
            }
        }
    }
    if (offsets.empty()) {
        return;
    }
    std::vector<std::string> args = command;
    args.push_back(executable);
    for (std::uint64_t offset : offsets) {
        std::ostringstream hex;
        hex << "0x" << std::hex << offset;
        args.push_back(hex.str());
    }
    Places places = places_in(run(args, {}, std::chrono::seconds(30), course::Output::out_only).out);
    for (course::Record& record : records) {
        for (std::string* text : reports_in(record)) {
            *text = symbolized(*text, modules, places);
        }
    }
}

// ---------------------------------------------------------------------------
// The course's cases

// The tests of BINARY that may run the program NAME, as "Suite.test" in
// the order the binary lists them: every test that is not one of a table,
// and every row of a table that is named after NAME.  Which of them did run
// it, the report tells.
std::vector<std::string> tests_for(const std::string& binary, const std::string& name,
                                   bool whole_name)
{
    std::istringstream lines(run({binary, "--gtest_list_tests"}, {}, std::chrono::seconds(30)).out);
    std::string line, suite;
    std::vector<std::string> tests;
    std::string key = course::test_name(name, "");
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        if (line[0] != ' ') {
            suite = line;   // "Prefix/Suite."
            continue;
        }
        std::string test = line.substr(2, line.find("  #") == std::string::npos
                                              ? std::string::npos
                                              : line.find("  #") - 2);
        size_t slash = test.rfind('/');
        bool wanted;
        if (slash == std::string::npos) {
            wanted = !whole_name;
        } else {
            std::string row = test.substr(slash + 1);
            wanted = row == key || (!whole_name && row.starts_with(key + "_"));
        }
        if (wanted) {
            tests.push_back(suite + test);
        }
    }
    return tests;
}

void copy_data(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        fs::path p = entry.path();
        if (is_c(p) || is_cpp(p) || p.extension() == ".h") {
            continue;
        }
        fs::copy(p, to / p.filename(), fs::copy_options::recursive, ec);
    }
}


std::string read_all(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The programs whose names are near NAME, nearest first: those that hold it
// ("bmi" for "bmi-classifier"), then those a slip or two away.
std::vector<std::string> names_near(const std::string& name, const std::string& source_dir)
{
    std::vector<std::pair<size_t, std::string>> near;
    std::error_code ec;
    for (const auto& chapter : fs::directory_iterator(source_dir, ec)) {
        if (!chapter.path().filename().string().starts_with("chapter")) {
            continue;
        }
        for (const auto& program : fs::directory_iterator(chapter.path(), ec)) {
            std::string candidate = program.path().filename().string();
            if (!program.is_directory() || name.empty()) {
                continue;
            }
            size_t steps = edit_distance(name, candidate);
            if (candidate.find(name) != std::string::npos) {
                near.push_back({0, candidate});
            } else if (steps <= std::max<size_t>(2, name.size() / 4)) {
                near.push_back({steps, candidate});
            }
        }
    }
    std::sort(near.begin(), near.end());
    std::vector<std::string> names;
    for (size_t i = 0; i < near.size() && i < 3; ++i) {
        names.push_back(near[i].second);
    }
    return names;
}

// Whether BYTES can be a program's text in any encoding: no NUL byte, and
// few control characters other than the line ends and tabs.
bool is_text(const std::string& bytes)
{
    size_t control = 0;
    for (unsigned char c : bytes) {
        if (c == 0) {
            return false;
        }
        control += c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f' ? 1 : 0;
    }
    return control * 100 <= bytes.size();
}

// The largest source file that is compiled: a hundred times a long lesson.
constexpr std::uintmax_t largest_source = 1 << 20;

// The learner's files, or the course's own program's when none are given;
// a finding in REFUSED when one is no source.
std::vector<std::string> find_sources(const fs::path& program_source, const std::vector<std::string>& given,
                                      std::vector<Finding>& refused)
{
    std::vector<std::string> files;
    std::error_code ec;
    if (given.empty()) {
        for (const auto& entry : fs::directory_iterator(program_source, ec)) {
            if (is_c(entry.path()) || is_cpp(entry.path())) {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    for (const std::string& file : given) {
        if (!fs::is_regular_file(file, ec) || !(is_c(file) || is_cpp(file))) {
            refused.push_back({"not-a-source"_words, {}, {file}});
            return {};
        }
        // A source no learner writes: nothing to compile, or more than a
        // compiler should be given.
        std::uintmax_t size = fs::file_size(file, ec);
        if (size == 0 || size > largest_source || !is_text(read_all(file))) {
            refused.push_back(size == 0               ? Finding{"source-empty"_words, {}, {file}}
                              : size > largest_source ? Finding{"source-too-large"_words, {}, {file, std::to_string(size / 1024)}}
                                                      : Finding{"source-not-text"_words, {}, {file}});
            return {};
        }
        files.push_back(fs::absolute(file).string());
    }
    return files;
}

// What is wrong with the learner's files themselves, then what the
// compiler said, as findings: the errors that stopped it, or its warnings.
std::vector<Finding> build_findings(const Built& built, const std::vector<Source>& sources)
{
    std::vector<Finding> found = source_findings(sources);
    if (!built.ok) {
        found.push_back({"does-not-compile"_words, {}, {}, built.output});
    } else if (!built.sanitized) {
        found.push_back({"no-sanitizers"_words});
    }
    for (Finding& f : compile_findings(built.output, sources)) {
        found.push_back(std::move(f));
    }
    return found;
}

// A test binary, and the tests in it that may run the program.
struct Suite {
    std::string binary;
    bool whole_name;     // only rows named exactly after the program
    bool leaks;          // memory never freed is an error
    std::vector<std::string> tests;
};

// The chapter's tests and the sweep, each with the tests that may run NAME
// (listed side by side).  Memory never freed is looked for in the
// chapter's cases; the sweep's many runs on hostile input look for
// crashes, hangs and memory errors, and skip the leak check that would
// double their time.
std::vector<Suite> suites_for(const std::string& name, const std::string& chapter, const Settings& settings)
{
    std::vector<Suite> suites = {
        {settings.build_dir + "/" + chapter + "/" + chapter + "_test", false, true, {}},
        {settings.build_dir + "/sweep/sweep_test", true, false, {}},
    };
    std::vector<std::thread> listing;
    for (Suite& suite : suites) {
        listing.emplace_back([&suite, &name] {
            suite.tests = tests_for(suite.binary, name, suite.whole_name);
        });
    }
    for (std::thread& t : listing) {
        t.join();
    }
    return suites;
}

// One process that runs a share of a suite's tests, with a report of its own.
struct Shard {
    const Suite* suite;
    std::string filter;
    std::string report;
    std::vector<std::string> variables;
    bool timed_out = false;
};

// The environment every run of the tests gets: the learner's EXECUTABLE in
// place of the course's program, the limits, and the sanitizers' options
// (LeakSanitizer reads ASAN_OPTIONS too).
std::vector<std::string> test_variables(const std::string& executable, const std::string& temporary,
                                        bool own_symbolizer, const Settings& settings)
{
    std::string symbolize = own_symbolizer ? ":symbolize=0" : "";
    return {
        "COURSE_PROGRAM=" + executable,
        // Each run of it writes only in this folder (the tests make its
        // trees under TMPDIR), reaches no network and leaves no process.
        "COURSE_CONTAIN=" + temporary,
        "COURSE_TIMEOUT_MS=" + std::to_string(settings.run_ms),
        "COURSE_OUTPUT_LIMIT=" + std::to_string(settings.output_limit),
        "COURSE_BUILD=" + settings.build_dir,
        "TMPDIR=" + temporary + "/tmp",
        "GTEST_COLOR=no",
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1" + symbolize,
    };
}

// Each suite split into shards that run at once.
std::vector<Shard> plan_shards(const std::vector<Suite>& suites, const std::vector<std::string>& variables,
                               const std::string& temporary, bool own_symbolizer, const Settings& settings)
{
    std::vector<Shard> shards;
    for (const Suite& suite : suites) {
        if (suite.tests.empty()) {
            continue;
        }
        std::string filter;
        for (const std::string& test : suite.tests) {
            filter += (filter.empty() ? "" : ":") + test;
        }
        int count = std::max(1, std::min<int>(settings.shards, static_cast<int>(suite.tests.size())));
        for (int i = 0; i < count; ++i) {
            std::string report = temporary + "/report." + std::to_string(shards.size());
            std::vector<std::string> own = variables;
            own.push_back(std::string("ASAN_OPTIONS=allocator_may_return_null=1:abort_on_error=0:") +
                          (suite.leaks ? "detect_leaks=1" : "detect_leaks=0") +
                          (own_symbolizer ? ":symbolize=0" : ""));
            own.push_back("COURSE_REPORT=" + report);
            own.push_back("GTEST_TOTAL_SHARDS=" + std::to_string(count));
            own.push_back("GTEST_SHARD_INDEX=" + std::to_string(i));
            shards.push_back({&suite, filter, report, own});
        }
    }
    return shards;
}

void run_shards(std::vector<Shard>& shards, const Settings& settings)
{
    std::vector<std::thread> runs;
    for (Shard& shard : shards) {
        runs.emplace_back([&shard, &settings] {
            shard.timed_out = run({shard.suite->binary, "--gtest_filter=" + shard.filter}, shard.variables,
                                  std::chrono::milliseconds(settings.tests_ms), course::Output::none)
                                  .timed_out;
        });
    }
    for (std::thread& run : runs) {
        run.join();
    }
}

// Every record the shards left, in the order they left them.
std::vector<course::Record> collect_records(const std::vector<Shard>& shards)
{
    std::vector<course::Record> records;
    for (const Shard& shard : shards) {
        for (course::Record& record : course::parse_report(read_all(shard.report))) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

// Each test's place in the order the suites list them.
std::map<std::string, size_t> order_of(const std::vector<Suite>& suites)
{
    std::map<std::string, size_t> order;
    for (const Suite& suite : suites) {
        for (const std::string& test : suite.tests) {
            order.emplace(test, order.size());
        }
    }
    return order;
}

}  // namespace

std::string chapter_of(const std::string& source_dir, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
        return "";
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source_dir, ec)) {
        std::string folder = entry.path().filename().string();
        if (folder.starts_with("chapter") && fs::is_directory(entry.path() / name, ec)) {
            return folder;
        }
    }
    return "";
}

std::vector<std::string> sources_of(const std::string& submission)
{
    std::error_code ec;
    if (!fs::is_directory(submission, ec)) {
        return {submission};
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(submission, ec)) {
        if (entry.is_regular_file() && (is_c(entry.path()) || is_cpp(entry.path()))) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Why NAME is no program of the course, with the programs near it.
std::vector<Finding> unknown_program(const std::string& name, const Settings& settings)
{
    std::vector<Finding> found = {{"no-such-program"_words, {}, {name}}};
    std::string names;
    for (const std::string& near : names_near(name, settings.source_dir)) {
        names += (names.empty() ? "" : " ") + near;
    }
    if (!names.empty()) {
        found.push_back({"did-you-mean-program"_words, {}, {names}});
    }
    return found;
}

// The learner's FILES read, each by the name they gave it, into OUTCOME too.
std::vector<Source> read_learners_files(const std::vector<std::string>& files, Outcome& outcome)
{
    std::vector<Source> sources = read_sources(files);
    for (Source& source : sources) {
        source.name = fs::path(source.path).filename().string();
        outcome.files.push_back(source.name);
        outcome.texts[source.name] = source.text;
    }
    return sources;
}

// Runs the course's tests with EXECUTABLE in place of the course's
// program, and judges what they recorded.
void run_and_judge(const std::string& name, const std::string& chapter, const std::string& executable,
                   bool clang, const std::string& temporary, const Settings& settings, Outcome& outcome)
{
    std::vector<std::string> symbolize_command = symbolizer(clang);
    bool own_symbolizer = !symbolize_command.empty();
    std::vector<Suite> suites = suites_for(name, chapter, settings);
    std::vector<Shard> shards = plan_shards(
        suites, test_variables(executable, temporary, own_symbolizer, settings), temporary, own_symbolizer, settings);
    run_shards(shards, settings);
    std::vector<course::Record> records = collect_records(shards);
    symbolize(records, executable, symbolize_command);

    if (std::string uncontained = uncontained_in(records); !uncontained.empty()) {
        outcome.build.insert(outcome.build.begin(), {"not-contained"_words, {}, {uncontained}});
    }
    outcome.cases = judge(records, {name, outcome.texts, settings.run_ms, settings.output_limit, order_of(suites)});
    outcome.complete = std::none_of(shards.begin(), shards.end(), [](const Shard& s) { return s.timed_out; });
}

Outcome check_program(const std::string& name, const std::vector<std::string>& given,
                      const Settings& settings)
{
    Outcome outcome;
    outcome.program = name;
    std::string chapter = chapter_of(settings.source_dir, name);
    if (chapter.empty()) {
        outcome.refused = unknown_program(name, settings);
        return outcome;
    }
    fs::path program_source = fs::path(settings.source_dir) / chapter / name;
    std::vector<std::string> files = find_sources(program_source, given, outcome.refused);
    if (outcome.usage_error()) {
        return outcome;
    }
    course::TemporaryFolder temporary("course-check");
    if (temporary.path().empty()) {
        outcome.refused.push_back({"no-temporary-folder"_words});
        return outcome;
    }
    fs::path bin = fs::path(temporary.path()) / "program";
    std::error_code ec;
    fs::create_directories(bin, ec);
    fs::create_directories(fs::path(temporary.path()) / "tmp", ec);
    std::string executable = (bin / name).string();

    std::vector<Source> sources = read_learners_files(files, outcome);
    Built built = compile(files, for_visual_studio(sources), executable, temporary.path(), settings);
    outcome.build = build_findings(built, sources);
    outcome.compiled = built.ok;
    if (built.ok) {
        copy_data(program_source, bin);
        run_and_judge(name, chapter, executable, built.clang, temporary.path(), settings, outcome);
    }
    return outcome;
}

}  // namespace check
