#include "checker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "explain.h"
#include "report.h"
#include "symbolize.h"

extern char** environ;

namespace fs = std::filesystem;

namespace check {

namespace {

// ---------------------------------------------------------------------------
// Running a command

struct Ran {
    int status = -1;        // exit status, or -1
    bool timed_out = false;
    std::string output;     // standard output and error together
};

// What of a command's output is collected.
enum class Keep { both, output_only, nothing };

// Runs ARGS in its own process group with VARIABLES added to the
// environment, for at most LIMIT; KEEP says what it prints that is kept.
Ran run_command(const std::vector<std::string>& args, const std::vector<std::string>& variables,
                std::chrono::milliseconds limit, Keep keep = Keep::both)
{
    Ran ran;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string pair = *e;
        std::string key = pair.substr(0, pair.find('='));
        bool replaced = false;
        for (const std::string& v : variables) {
            replaced = replaced || v.substr(0, v.find('=')) == key;
        }
        if (!replaced) {
            env.push_back(pair);
        }
    }
    env.insert(env.end(), variables.begin(), variables.end());
    std::vector<char*> argv, envp;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        ran.output = "pipe failed";
        return ran;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (keep == Keep::both) {
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    } else if (keep == Keep::output_only) {
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipe_fds[1]);
    if (failed != 0) {
        close(pipe_fds[0]);
        ran.output = args[0] + ": " + strerror(failed);
        return ran;
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ran.timed_out = true;
            break;
        }
        pollfd fd = {pipe_fds[0], POLLIN, 0};
        int ready = poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            continue;
        }
        ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got > 0) {
            if (ran.output.size() < (1u << 20)) {
                ran.output.append(buffer, static_cast<size_t>(got));
            }
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipe_fds[0]);
    if (ran.timed_out) {
        kill(-pid, SIGKILL);
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // Whatever the command started dies with it.
    kill(-pid, SIGKILL);
    ran.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return ran;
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

Built compile(const std::vector<std::string>& files, const std::string& executable,
              const Settings& settings)
{
    std::vector<std::string> c_files, cpp_files;
    for (const std::string& file : files) {
        (is_c(file) ? c_files : cpp_files).push_back(file);
    }
    std::string cc = tool("CC", "gcc"), cxx = tool("CXX", "g++");
    // Visual Studio's scanf_s and the like are there (its #pragma warning
    // lines are let be), and an unset local holds a value that shows.
    std::vector<std::string> common = {"-g", "-O1", "-fno-omit-frame-pointer", "-Wall", "-Wextra",
                                       "-fdiagnostics-color=never",
                                       "-I" + settings.source_dir + "/common",
                                       "-include",
                                       settings.source_dir + "/check/visual_studio/visual_studio.h",
                                       "-Wno-unknown-pragmas", "-ftrivial-auto-var-init=pattern"};
    std::vector<std::string> sanitizers = {"-fsanitize=address,undefined",
                                           "-fno-sanitize-recover=all"};
    // The sanitizers' runtime linked into the program: a run then starts
    // and ends (leak check included) in a third of the time, since there is
    // no second copy of the runtime's data in a shared library to scan.
    bool clang = (cpp_files.empty() ? cc : cxx).find("clang") != std::string::npos;
    if (clang) {
        sanitizers.push_back("-static-libsan");
    } else {
        sanitizers.insert(sanitizers.end(), {"-static-libasan", "-static-libubsan"});
    }
    auto attempt = [&](bool sanitize) {
        Built built;
        built.sanitized = sanitize;
        built.clang = clang;
        std::vector<std::string> flags = common;
        if (sanitize) {
            flags.insert(flags.end(), sanitizers.begin(), sanitizers.end());
        }
        auto command = [&](const std::string& compiler, const std::string& standard) {
            std::vector<std::string> args = {compiler, standard};
            args.insert(args.end(), flags.begin(), flags.end());
            return args;
        };
        std::vector<std::string> link;
        if (cpp_files.empty()) {
            link = command(cc, "-std=c17");
            link.insert(link.end(), c_files.begin(), c_files.end());
        } else {
            // C files become objects of their own; the C++ compiler links.
            int n = 0;
            std::vector<std::string> objects;
            for (const std::string& file : c_files) {
                std::string object = executable + "." + std::to_string(n++) + ".o";
                std::vector<std::string> args = command(cc, "-std=c17");
                args.insert(args.end(), {"-c", file, "-o", object});
                Ran ran = run_command(args, {}, std::chrono::seconds(60));
                built.output += ran.output;
                if (ran.status != 0) {
                    return built;
                }
                objects.push_back(object);
            }
            link = command(cxx, "-std=c++20");
            link.insert(link.end(), cpp_files.begin(), cpp_files.end());
            link.insert(link.end(), objects.begin(), objects.end());
        }
        link.insert(link.end(), {"-o", executable, "-lm"});
        Ran ran = run_command(link, {}, std::chrono::seconds(60));
        built.output += ran.output;
        built.ok = ran.status == 0 && !ran.timed_out;
        return built;
    };
    Built built = attempt(true);
    // The learner knows the files by their names, not by the whole path.
    auto shorten = [&](Built b) {
        for (const std::string& file : files) {
            std::string name = fs::path(file).filename().string();
            for (size_t at = b.output.find(file); at != std::string::npos;
                 at = b.output.find(file, at + name.size())) {
                b.output.replace(at, file.size(), name);
            }
        }
        return b;
    };
    // A compiler without the sanitizers still builds the program.
    if (!built.ok && (built.output.find("sanitize") != std::string::npos ||
                      built.output.find("asan") != std::string::npos ||
                      built.output.find("ubsan") != std::string::npos)) {
        built = attempt(false);
    }
    return shorten(built);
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
    Ran ran = run_command(args, {}, std::chrono::seconds(30), Keep::output_only);
    Places places = places_in(ran.output);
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
    Ran list = run_command({binary, "--gtest_list_tests"}, {}, std::chrono::seconds(30));
    std::istringstream lines(list.output);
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

struct Check {
    std::string kind;     // "expect", "file" or "failure"
    course::Record record;
};

struct TestCase {
    std::string suite;
    std::string name;
    std::string param;
    std::string result;          // passed, failed, skipped, or "" if cut short
    bool ran_program = false;
    std::vector<course::Record> records;
};

std::vector<TestCase> cases_in(const std::vector<course::Record>& records, const std::string& name)
{
    std::vector<TestCase> cases;
    for (const course::Record& record : records) {
        if (record.kind == "test") {
            cases.push_back({record.get("suite"), record.get("name"), record.get("param"), "", false, {}});
            continue;
        }
        if (cases.empty()) {
            continue;
        }
        TestCase& current = cases.back();
        if (record.kind == "end") {
            current.result = record.get("result");
        } else {
            if ((record.kind == "run" || record.kind == "expect") && record.get("program") == name) {
                current.ran_program = true;
            }
            current.records.push_back(record);
        }
    }
    std::vector<TestCase> kept;
    for (TestCase& c : cases) {
        if (c.ran_program && c.result != "skipped") {
            kept.push_back(std::move(c));
        }
    }
    return kept;
}

bool bad_input(const TestCase& c)
{
    return (c.suite + c.name).find("BadInput") != std::string::npos ||
           c.suite.find("Sweep") != std::string::npos;
}

// "CamelCaseWords" as "camel case words".
std::string words_of(const std::string& name)
{
    std::string text;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            text += text.empty() ? "" : " ";
            text += static_cast<char>(c - 'A' + 'a');
        } else {
            text += c;
        }
    }
    return text;
}

// The Japanese of the English labels of the chapters' tests (a row's label,
// or a test's name in words), read once from the source tree's
// check/labels.tsv: a line "English<TAB>日本語" each.
const std::map<std::string, std::string>& japanese_labels(const std::string& source_dir)
{
    static const std::map<std::string, std::string> labels = [&source_dir] {
        std::map<std::string, std::string> table;
        std::ifstream file(source_dir + "/check/labels.tsv");
        std::string line;
        while (std::getline(file, line)) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            size_t tab = line.find('\t');
            if (tab != std::string::npos && tab + 1 < line.size()) {
                table.emplace(line.substr(0, tab), line.substr(tab + 1));
            }
        }
        return table;
    }();
    return labels;
}

std::string label_of(const TestCase& c, const std::string& name, const Settings& settings)
{
    Language l = settings.language;
    // A label the table lacks is shown in English.
    auto in_language = [&](const std::string& english) {
        if (l == Language::japanese) {
            const auto& table = japanese_labels(settings.source_dir);
            auto found = table.find(english);
            if (found != table.end()) {
                return found->second;
            }
        }
        return english;
    };
    // A row prints as "program (label)".
    std::string head = name + " (";
    if (c.param.starts_with(head) && c.param.ends_with(")")) {
        return in_language(c.param.substr(head.size(), c.param.size() - head.size() - 1));
    }
    static const std::map<std::string, std::pair<const char*, const char*>> sweep = {
        {"SurvivesHostileKeyboardInput",
         {"でたらめな入力でも、異常終了も無限ループもしない", "survives input no one should type"}},
        {"ShowsAllItPrintedWhenItWaits",
         {"入力を待つときには、それまでの出力がすべて画面に出ている", "shows all it printed whenever it waits"}},
        {"RefusesAMissingInput",
         {"読むファイルがないときは ★ファイルを開けません と終了コード 1", "refuses a missing input file"}},
        {"ReadsADamagedInput",
         {"壊れた入力ファイルも異常終了せずに読む", "reads a damaged input file without crashing"}},
        {"RefusesAnOutputThatCannotBeOpened",
         {"書くファイルを開けないときは ★ファイルを開けません と終了コード 1", "refuses an output it cannot open"}},
    };
    std::string test = c.name.substr(0, c.name.find('/'));
    auto found = sweep.find(test);
    if (found != sweep.end()) {
        return l == Language::japanese ? found->second.first : found->second.second;
    }
    return in_language(words_of(test));
}

std::string indent(const std::string& text, const std::string& by)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        out += by + text.substr(at, end - at);
        at = end;
    }
    if (!out.empty() && out.back() != '\n') {
        out += '\n';
    }
    return out;
}

// The last few lines of TEXT.
std::string tail_of(const std::string& text, size_t lines)
{
    size_t at = text.size();
    if (at > 0 && text[at - 1] == '\n') {
        at--;
    }
    for (size_t n = 0; n < lines; ++n) {
        size_t newline = text.rfind('\n', at == 0 ? 0 : at - 1);
        if (at == 0 || newline == std::string::npos) {
            return text;
        }
        at = newline;
    }
    return text.substr(at + 1);
}

// The one-sentence hint for a sanitizer's report ERR, then the whole
// report or how to see it.
std::string sanitizer_hint(const std::string& sentence, const std::string& err,
                           const Settings& settings)
{
    Language l = settings.language;
    return say(l, "ヒント: ", "Hint: ") + sentence + "\n" +
           (settings.full ? indent(err, "  ")
                          : say(l, "（--full で詳しい報告を表示します）\n",
                                "(--full shows the whole report)\n"));
}

// What went wrong in one run that was compared: the first thing a learner
// should fix, in words, then the evidence.
std::string explain_expect(const course::Record& r, const std::vector<std::string>& sources,
                           const Settings& settings)
{
    Language l = settings.language;
    std::string text;
    std::string input = r.get("input");
    text += std::string(say(l, "入力:", "input:")) +
            (input.empty() ? say(l, " なし（すぐに入力の終わり）\n", " none (the input ends at once)\n")
                           : "\n" + indent(visible(input, l), "  "));
    std::string failure = r.get("failure");
    std::string out = r.get("out"), err = r.get("err");
    std::string sanitizer = explain_sanitizer(err, sources, l);
    int signal = std::atoi(r.get("signal").c_str());
    if (failure.starts_with("prompt ")) {
        size_t open = failure.find('"'), close = failure.rfind('"');
        std::string prompt = failure.substr(open + 1, close - open - 1);
        if (failure.ends_with("the program ended")) {
            text += std::string(say(l, "「", "The prompt \"")) + prompt +
                    say(l, "」を表示しないまま終わりました。\n", "\" never came before the program ended.\n");
        } else {
            text += std::string(say(l, "ヒント: 「", "Hint: the prompt \"")) + prompt +
                    say(l, "」が画面に出る前に入力を待っています。#include \"_support_io_.h\" を書くか、"
                           "printf の後に fflush(stdout); を入れてください。\n",
                        "\" is not on the screen when the program waits for input. Include "
                        "\"_support_io_.h\", or call fflush(stdout); after the printf.\n");
        }
        text += std::string(say(l, "それまでの出力:\n", "What it had printed:\n")) + indent(visible(out, l), "  ");
        return text;
    }
    if (r.get("timed_out") == "1") {
        text += std::string(say(l, "ヒント: ", "Hint: ")) + std::to_string(settings.run_ms / 1000) +
                say(l, " 秒たっても終わらないので止めました。入力の終わり（EOF）や読めない入力で止まるか、"
                       "無限ループになっていないか確かめてください。\n",
                    " seconds passed and it had not ended, so it was stopped. Check that it stops at the end "
                    "of input and at input it cannot read, and that no loop runs forever.\n");
        text += std::string(say(l, "それまでの出力（最後の数行）:\n", "What it had printed (last lines):\n")) +
                indent(visible(tail_of(out, 5), l), "  ");
        return text;
    }
    if (r.get("flooded") == "1") {
        text += std::string(say(l, "ヒント: 出力が ", "Hint: it printed more than ")) +
                std::to_string(settings.output_limit) +
                say(l, " バイトを超えたので止めました。ループが終わっているか確かめてください。\n",
                    " bytes, so it was stopped. Check that its loops end.\n");
        return text;
    }
    if (!sanitizer.empty()) {
        return text + sanitizer_hint(sanitizer, err, settings);
    }
    if (signal != 0) {
        text += std::string(say(l, "プログラムがシグナルで異常終了しました: ", "The program was ended by a signal: ")) +
                signal_name(signal) + "\n";
        return text;
    }
    if (out != r.get("expected_out")) {
        text += std::string(say(l, "標準出力が違います。\n", "Standard output differs.\n")) +
                indent(show_text_difference(r.get("expected_out"), out, l), "  ");
    }
    if (err != r.get("expected_err")) {
        text += std::string(say(l, "標準エラー出力が違います。\n", "Standard error differs.\n")) +
                indent(show_text_difference(r.get("expected_err"), err, l), "  ");
    }
    std::string expected_status = r.get("expected_status"), status = r.get("status");
    if (status != expected_status) {
        if (expected_status == "0") {
            text += std::string(say(l, "ヒント: main は 0 を返すはずです（終了コードが ",
                                    "Hint: main should return 0 (the exit status was ")) +
                    status + say(l, "）。\n", ").\n");
        } else {
            text += std::string(say(l, "ヒント: 終了コードは ", "Hint: the exit status should be ")) +
                    expected_status + say(l, " のはずです（実際は ", " (it was ") + status +
                    say(l, "）。exit(", "): exit(") + expected_status + say(l, ") で終わります。\n", ").\n");
        }
    }
    return text;
}

std::string explain_file(const course::Record& r, Language l)
{
    std::string path = r.get("path");
    if (r.get("exists") != "1") {
        return std::string(say(l, "ファイル ", "The file ")) + path +
               say(l, " が書かれていません。fopen のファイル名とモード（\"w\" など）を確かめてください。\n",
                   " was not written. Check the file name and the mode (such as \"w\") given to fopen.\n");
    }
    std::string expected = r.get("expected"), actual = r.get("actual");
    std::string text = std::string(say(l, "ファイル ", "The file ")) + path + say(l, " の中身が違います。\n", " differs.\n");
    Layout layout = layout_for(path, expected.size());
    if (r.get("binary") == "1" || layout.record_size > 0) {
        return text + indent(show_bytes_difference(expected, actual, layout, l), "  ");
    }
    return text + indent(show_text_difference(expected, actual, l), "  ");
}

// The failures of one test, in the order they happened.
std::string explain_case(const TestCase& c, const std::string& name,
                         const std::vector<std::string>& sources, const Settings& settings)
{
    Language l = settings.language;
    // The program's own output first, then the files it wrote, then what
    // another program made of those files.
    for (const course::Record& r : c.records) {
        if (r.kind == "expect" && r.get("passed") != "1" && r.get("program") == name) {
            return explain_expect(r, sources, settings);
        }
    }
    for (const course::Record& r : c.records) {
        if (r.kind == "file" && r.get("passed") != "1") {
            return explain_file(r, l);
        }
    }
    std::string text;
    for (const course::Record& r : c.records) {
        if (r.kind == "expect" && r.get("passed") != "1") {
            if (r.get("err").find("★ファイルを開けません") != std::string::npos) {
                return r.get("program") + say(l, " が、このプログラムの書くはずのファイルを開けませんでした。"
                                                 "fopen に渡すファイル名を確かめてください。\n",
                                              " could not open the file this program should write. "
                                              "Check the file name given to fopen.\n");
            }
            return std::string(say(l, "このプログラムが書いたファイルを読む ", "")) + r.get("program") +
                   say(l, " の結果が違います。\n", " reads the files this program wrote, and its result differs.\n") +
                   explain_expect(r, sources, settings);
        }
    }
    // A check of the test's own: its message, and what the program did.
    for (const course::Record& r : c.records) {
        if (r.kind == "run" && r.get("program") == name) {
            std::string sanitizer = explain_sanitizer(r.get("err"), sources, l);
            if (!sanitizer.empty()) {
                return sanitizer_hint(sanitizer, r.get("err"), settings);
            }
            if (r.get("timed_out") == "1" || r.get("flooded") == "1" || r.get("signal") != "0" ||
                (r.get("status") != "0" && r.get("err").empty())) {
                course::Record as_expect = r;
                as_expect.add("expected_out", r.get("out"));
                as_expect.add("expected_err", r.get("err"));
                as_expect.add("expected_status", r.get("status") == "-1" ? "-1" : "0");
                return explain_expect(as_expect, sources, settings);
            }
        }
    }
    for (const course::Record& r : c.records) {
        if (r.kind == "failure") {
            text += indent(r.get("message"), "  ");
            break;
        }
    }
    if (text.empty()) {
        text = say(l, "（テストが途中で止まりました）\n", "(the test stopped part way)\n");
    }
    return text;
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

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "course-check-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string read_all(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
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

Outcome check_program(const std::string& name, const std::vector<std::string>& given,
                      const Settings& settings)
{
    Language l = settings.language;
    Outcome outcome;
    std::string chapter = chapter_of(settings.source_dir, name);
    if (chapter.empty()) {
        outcome.usage_error = true;
        outcome.report = std::string(say(l, "course: ", "course: ")) + name +
                         say(l, " という名前のプログラムはありません（./course list で一覧を表示します）\n",
                             ": no program of that name (./course list shows them all)\n");
        return outcome;
    }
    fs::path program_source = fs::path(settings.source_dir) / chapter / name;
    std::vector<std::string> files;
    std::error_code ec;
    if (given.empty()) {
        for (const auto& entry : fs::directory_iterator(program_source, ec)) {
            if (is_c(entry.path()) || is_cpp(entry.path())) {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
    } else {
        for (const std::string& file : given) {
            if (!fs::is_regular_file(file, ec) || !(is_c(file) || is_cpp(file))) {
                outcome.usage_error = true;
                outcome.report = std::string(say(l, "course: ", "course: ")) + file +
                                 say(l, " は C（.c）か C++（.cpp）のソースファイルではありません\n",
                                     " is not a C (.c) or C++ (.cpp) source file\n");
                return outcome;
            }
            files.push_back(fs::absolute(file).string());
        }
    }
    std::vector<std::string> shown_names;
    for (const std::string& file : files) {
        shown_names.push_back(fs::path(file).filename().string());
    }

    TemporaryFolder temporary;
    if (temporary.path().empty()) {
        outcome.usage_error = true;
        outcome.report = "course: cannot make a temporary folder\n";
        return outcome;
    }
    fs::path bin = fs::path(temporary.path()) / "program";
    fs::create_directories(bin, ec);
    std::string executable = (bin / name).string();

    std::string& report = outcome.report;
    std::string joined;
    for (const std::string& n : shown_names) {
        joined += (joined.empty() ? "" : " ") + n;
    }
    Built built = compile(files, executable, settings);
    report += name + say(l, " を確かめます: ", ": checking ") + joined + "\n";
    if (!built.ok) {
        report += std::string(say(l, "× コンパイルできませんでした。コンパイラのメッセージ:\n",
                                  "× It does not compile. The compiler says:\n")) +
                  indent(built.output, "  ");
        return outcome;
    }
    outcome.compiled = true;
    if (!built.sanitized) {
        report += say(l, "（このコンパイラにはサニタイザがないので、メモリの誤りは調べません）\n",
                      "(this compiler has no sanitizers, so memory errors are not looked for)\n");
    }
    for (const Warning& w : warnings_in(built.output, l)) {
        report += std::string(say(l, "△ 警告 ", "△ warning ")) + w.where + ": " + w.message + "\n";
        if (!w.hint.empty()) {
            report += std::string(say(l, "    ヒント: ", "    Hint: ")) + w.hint + "\n";
        }
    }
    copy_data(program_source, bin);

    // The course's tests, with this executable in place of the course's.
    std::string report_file = temporary.path() + "/report";
    fs::path tmp = fs::path(temporary.path()) / "tmp";
    fs::create_directories(tmp, ec);
    std::vector<std::string> variables = {
        "COURSE_PROGRAM=" + executable,
        "COURSE_TIMEOUT_MS=" + std::to_string(settings.run_ms),
        "COURSE_OUTPUT_LIMIT=" + std::to_string(settings.output_limit),
        "COURSE_BUILD=" + settings.build_dir,
        "TMPDIR=" + tmp.string(),
        "GTEST_COLOR=no",
    };
    std::vector<std::string> symbolize_command = symbolizer(built.clang);
    // LeakSanitizer reads ASAN_OPTIONS too.
    std::string own_symbolizer = symbolize_command.empty() ? "" : ":symbolize=0";
    variables.push_back("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1" + own_symbolizer);
    // The chapter's tests and the sweep side by side, each split into
    // shards that run at once, with a report each.  Memory never freed is
    // looked for in the chapter's cases; the sweep's many runs on hostile
    // input look for crashes, hangs and memory errors, and skip the leak
    // check that would double their time.
    struct Suite {
        std::string binary;
        bool whole_name;     // only rows named exactly after the program
        bool leaks;          // memory never freed is an error
        std::vector<std::string> tests;
    };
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
    struct Shard {
        const Suite* suite;
        std::string filter;
        std::string report;
        std::vector<std::string> variables;
        bool timed_out = false;
    };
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
            std::string report_of = report_file + "." + std::to_string(shards.size());
            std::vector<std::string> own = variables;
            own.push_back(std::string("ASAN_OPTIONS=allocator_may_return_null=1:abort_on_error=0:") +
                          (suite.leaks ? "detect_leaks=1" : "detect_leaks=0") + own_symbolizer);
            own.push_back("COURSE_REPORT=" + report_of);
            own.push_back("GTEST_TOTAL_SHARDS=" + std::to_string(count));
            own.push_back("GTEST_SHARD_INDEX=" + std::to_string(i));
            shards.push_back({&suite, filter, report_of, own});
        }
    }
    std::vector<std::thread> runs;
    for (Shard& shard : shards) {
        runs.emplace_back([&shard, &settings] {
            Ran ran = run_command({shard.suite->binary, "--gtest_filter=" + shard.filter},
                                  shard.variables, std::chrono::milliseconds(settings.tests_ms),
                                  Keep::nothing);
            shard.timed_out = ran.timed_out;
        });
    }
    for (std::thread& run : runs) {
        run.join();
    }
    bool stopped = false;
    std::vector<course::Record> records;
    for (const Shard& shard : shards) {
        stopped = stopped || shard.timed_out;
        for (course::Record& record : course::parse_report(read_all(shard.report))) {
            records.push_back(std::move(record));
        }
    }
    symbolize(records, executable, symbolize_command);
    std::vector<TestCase> cases = cases_in(records, name);
    // Back in the order the tests are listed: the chapter's, then the sweep's.
    std::map<std::string, size_t> place;
    for (const Suite& suite : suites) {
        for (const std::string& test : suite.tests) {
            place.emplace(test, place.size());
        }
    }
    auto place_of = [&place](const TestCase& c) {
        auto found = place.find(c.suite + "." + c.name);
        return found == place.end() ? place.size() : found->second;
    };
    std::stable_sort(cases.begin(), cases.end(), [&place_of](const TestCase& a, const TestCase& b) {
        return place_of(a) < place_of(b);
    });

    for (bool bad : {false, true}) {
        std::string block;
        int passed = 0, total = 0;
        for (const TestCase& c : cases) {
            if (bad_input(c) != bad) {
                continue;
            }
            total++;
            std::string label = label_of(c, name, settings);
            if (c.result == "passed") {
                passed++;
                block += "  ○ " + label + "\n";
            } else {
                block += "  × " + label + "\n" + indent(explain_case(c, name, shown_names, settings), "      ");
            }
        }
        if (total == 0) {
            continue;
        }
        report += "\n";
        report += bad ? say(l, "【入力の誤りやファイルの異常への対応】", "[Answers to bad input and file trouble]")
                      : say(l, "【主な動作】", "[Main behaviour]");
        report += " " + std::to_string(passed) + "/" + std::to_string(total) + "\n" + block;
        outcome.passed += passed;
        outcome.total += total;
        if (!bad) {
            outcome.main_passed = passed;
            outcome.main_total = total;
        }
    }
    outcome.complete = !stopped;
    if (stopped) {
        report += say(l, "\n時間切れのため、残りのケースは確かめていません。\n",
                      "\nTime ran out: the remaining cases were not checked.\n");
    }
    report += "\n";
    if (outcome.total == 0) {
        report += say(l, "確かめるケースがありませんでした。ビルドを確かめてください（./course test）。\n",
                      "No case was run. Check the build (./course test).\n");
    } else if (outcome.passed == outcome.total && !stopped) {
        report += std::string(say(l, "すべて合格です（", "All passed (")) + std::to_string(outcome.total) +
                  say(l, " 件）。\n", " cases).\n");
    } else {
        report += std::to_string(outcome.passed) + "/" + std::to_string(outcome.total) +
                  say(l, " 件が合格です。× の付いたケースを、【主な動作】から直してください。\n",
                      " cases passed. Mend the cases marked ×, the main behaviour first.\n");
    }
    return outcome;
}

}  // namespace check
