#include "judge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "explain.h"

namespace check {

namespace {

// A run of a program as a test recorded it ("run"), and, for a run that was
// compared ("expect"), what it should have done.
struct Run {
    std::string program, input, out, err;
    std::string failure;       // why the run itself went wrong: "prompt ..." when one never came
    int status = -1;           // -1: it did not exit
    int signal = 0;
    bool timed_out = false;
    bool flooded = false;
    // What containing the run met: limits ("memory 1024"), paths it was
    // not let write, the network, processes it left.
    std::vector<std::string> limits, refused_writes;
    bool network_refused = false;
    int processes_ended = 0;
    bool compared = false;
    bool flagged = false;      // the run a test's own check found wrong
    bool passed = true;
    std::string expected_out, expected_err;
    int expected_status = 0;
};

// A file a program wrote, compared with what it should hold.
struct Written {
    std::string path, expected, actual;
    std::string layout;        // the name of a raw-byte file's record layout
    std::vector<std::string> beside;   // files a program wrote in its folder instead
    bool exists = false;
    bool untouched = false;    // it holds only what the test put there
    bool raw = false;          // compared byte for byte
    bool passed = true;
};

// One test as its records tell it.
struct TestCase {
    std::string suite, name, param;
    std::string result;        // passed, failed, skipped, or "" if cut short
    bool bad_input = false;
    bool ran_program = false;
    std::vector<Run> runs;
    std::vector<Written> files;
};

bool flag(const course::Record& r, const char* name)
{
    return r.get(name) == "1";
}

int number(const course::Record& r, const char* name)
{
    return std::atoi(r.get(name).c_str());
}

std::vector<std::string> lines_in(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

Run run_of(const course::Record& r)
{
    Run run;
    run.program = r.get("program");
    run.input = r.get("input");
    run.out = r.get("out");
    run.err = r.get("err");
    run.failure = r.get("failure");
    run.status = number(r, "status");
    run.signal = number(r, "signal");
    run.timed_out = flag(r, "timed_out");
    run.flooded = flag(r, "flooded");
    run.limits = lines_in(r.get("limits"));
    run.refused_writes = lines_in(r.get("refused_writes"));
    run.network_refused = flag(r, "network_refused");
    run.processes_ended = number(r, "processes_ended");
    run.compared = r.kind == "expect";
    run.flagged = r.kind == "unexpected";
    if (run.compared) {
        run.passed = flag(r, "passed");
        run.expected_out = r.get("expected_out");
        run.expected_err = r.get("expected_err");
        run.expected_status = number(r, "expected_status");
    }
    return run;
}

Written written_of(const course::Record& r)
{
    Written w{r.get("path"), r.get("expected"), r.get("actual"), r.get("layout"), {}, flag(r, "exists"),
              flag(r, "untouched"), flag(r, "binary"), flag(r, "passed")};
    w.beside = lines_in(r.get("beside"));
    return w;
}

// The tests in RECORDS that ran PROGRAM and were not skipped.
std::vector<TestCase> tests_in(const std::vector<course::Record>& records, const std::string& program)
{
    std::vector<TestCase> tests;
    for (const course::Record& record : records) {
        if (record.kind == "test") {
            tests.push_back({record.get("suite"), record.get("name"), record.get("param"), "",
                             record.get("role") == "bad-input", false, {}, {}});
            continue;
        }
        if (tests.empty()) {
            continue;
        }
        TestCase& current = tests.back();
        if (record.kind == "end") {
            current.result = record.get("result");
        } else if (record.kind == "run" || record.kind == "expect" || record.kind == "unexpected") {
            current.runs.push_back(run_of(record));
            current.ran_program = current.ran_program || current.runs.back().program == program;
        } else if (record.kind == "file") {
            current.files.push_back(written_of(record));
        }
    }
    std::erase_if(tests, [](const TestCase& t) { return !t.ran_program || t.result == "skipped"; });
    return tests;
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

// A row of a table is listed as "program (label)"; any other test is named
// by what it checks, in words.
std::string label_of(const TestCase& t, const std::string& program)
{
    std::string head = program + " (";
    if (t.param.starts_with(head) && t.param.ends_with(")")) {
        return t.param.substr(head.size(), t.param.size() - head.size() - 1);
    }
    return words_of(t.name.substr(0, t.name.find('/')));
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

// What containing run R met, each the cause of what went wrong after it: a
// limit (with its figure), a write outside its folder, the network, the
// processes it left running.
std::vector<Finding> contained_findings(const Run& r)
{
    static const std::map<std::string, std::string> limit_kinds = {
        {"memory", "limit-memory"_words}, {"file_size", "limit-file-size"_words},
        {"cpu", "limit-cpu"_words}, {"processes", "limit-processes"_words}};
    std::vector<Finding> found;
    for (const std::string& limit : r.limits) {
        auto kind = limit_kinds.find(limit.substr(0, limit.find(' ')));
        if (kind != limit_kinds.end()) {
            found.push_back({kind->second, {}, {limit.substr(limit.find(' ') + 1)}});
        }
    }
    if (!r.refused_writes.empty()) {
        std::string paths;
        for (const std::string& path : r.refused_writes) {
            paths += (paths.empty() ? "" : " ") + path;
        }
        found.push_back({"write-refused"_words, {}, {paths}});
    }
    if (r.network_refused) {
        found.push_back({"network-refused"_words});
    }
    if (r.processes_ended > 0) {
        found.push_back({"processes-left"_words, {}, {std::to_string(r.processes_ended)}});
    }
    for (Finding& f : found) {
        f.hint = true;
    }
    return found;
}

// The input typed, in ACTUAL; one too long to read is given by its size.
Finding input_finding(const std::string& input)
{
    if (input.size() > 400) {
        return {"input-long"_words, {}, {std::to_string(input.size())}};
    }
    return {"input"_words, {}, {}, {}, {}, input};
}

// The first number that differs between EXPECTED and ACTUAL, where the
// actual one is the expected one without its fraction (2.5 printed as 2.0
// or 2): a division of ints, most likely.
Finding fraction_lost(const std::string& expected, const std::string& actual)
{
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    std::sregex_iterator e(expected.begin(), expected.end(), number), a(actual.begin(), actual.end(), number);
    for (std::sregex_iterator end; e != end && a != end; ++e, ++a) {
        if (e->str() == a->str()) {
            continue;
        }
        double want = std::stod(e->str()), got = std::stod(a->str());
        if (want != std::trunc(want) && got == std::trunc(want)) {
            Finding lost{"fraction-lost"_words, {}, {e->str(), a->str()}};
            lost.hint = true;
            return lost;
        }
        return {};
    }
    return {};
}

// What went wrong in one run that was compared: the first thing a learner
// should fix, then the evidence.  The input typed comes first ("input",
// the input in ACTUAL).
std::vector<Finding> judge_run(const Run& r, const Judging& judging)
{
    std::vector<Finding> found = {input_finding(r.input)};
    if (std::vector<Finding> met = contained_findings(r); !met.empty()) {
        found.insert(found.end(), met.begin(), met.end());
        return found;
    }
    if (r.failure.starts_with("prompt ")) {
        size_t open = r.failure.find('"'), close = r.failure.rfind('"');
        std::string prompt = r.failure.substr(open + 1, close - open - 1);
        bool ended = r.failure.ends_with("the program ended");
        found.push_back({ended ? "prompt-never-came"_words : "prompt-not-flushed"_words, {}, {prompt}});
        found.back().hint = !ended;
        found.push_back({"printed-so-far"_words, {}, {}, {}, {}, r.out});
        return found;
    }
    if (r.timed_out) {
        found.push_back({"never-ends"_words, {}, {std::to_string(judging.run_ms / 1000)}});
        found.back().hint = true;
        found.push_back({"printed-last-lines"_words, {}, {}, {}, {}, tail_of(r.out, 5)});
        return found;
    }
    if (r.flooded) {
        found.push_back({"printed-too-much"_words, {}, {std::to_string(judging.output_limit)}});
        found.back().hint = true;
        return found;
    }
    Finding sanitizer = sanitizer_finding(r.err, judging.texts);
    if (!sanitizer.kind.empty()) {
        found.push_back(sanitizer);
        return found;
    }
    if (r.signal != 0) {
        found.push_back({"ended-by-signal"_words, {}, {signal_name(r.signal)}});
        return found;
    }
    if (r.out != r.expected_out) {
        found.push_back({"stdout-differs"_words, {}, {}, {}, r.expected_out, r.out});
        if (Finding lost = fraction_lost(r.expected_out, r.out); !lost.kind.empty()) {
            found.push_back(lost);
        }
    }
    if (r.err != r.expected_err) {
        found.push_back({"stderr-differs"_words, {}, {}, {}, r.expected_err, r.err});
    }
    if (r.status != r.expected_status) {
        std::string status = std::to_string(r.status);
        found.push_back(r.expected_status == 0
                            ? Finding{"main-returns-zero"_words, {}, {status}}
                            : Finding{"wrong-exit-status"_words, {}, {std::to_string(r.expected_status), status}});
        found.back().hint = true;
    }
    return found;
}

std::vector<Finding> judge_file(const Written& w)
{
    // What the test put there is never shown as the program's.
    if (!w.exists || w.untouched) {
        if (w.beside.empty()) {
            return {{"file-not-written"_words, {}, {w.path}}};
        }
        std::string names;
        for (const std::string& file : w.beside) {
            names += (names.empty() ? "" : " ") + file;
        }
        return {{"file-written-elsewhere"_words, {}, {w.path, names}}};
    }
    Finding differs{"file-differs"_words, {}, {w.path}, {}, w.expected, w.actual};
    // The test names the layout; a record of a test that does not is read
    // by the file's name.
    differs.layout = w.layout.empty() ? layout_for(w.path, w.expected.size()) : layout_named(w.layout);
    differs.raw = w.raw || differs.layout.record_size > 0;
    return {differs};
}

// A run that a test's own check found wrong: why, where the run shows it
// (a crash, a hang), or else how it ended and what it said.
std::vector<Finding> judge_own_check(Run r, const Judging& judging)
{
    if (std::vector<Finding> met = contained_findings(r); !met.empty()) {
        met.insert(met.begin(), input_finding(r.input));
        return met;
    }
    Finding sanitizer = sanitizer_finding(r.err, judging.texts);
    if (!sanitizer.kind.empty()) {
        return {sanitizer};
    }
    if (r.timed_out || r.flooded || r.signal != 0) {
        r.expected_out = r.out;
        r.expected_err = r.err;
        r.expected_status = r.status == -1 ? -1 : 0;
        return judge_run(r, judging);
    }
    std::vector<Finding> found = {input_finding(r.input), {"ended-with-status"_words, {}, {std::to_string(r.status)}}};
    if (!r.err.empty()) {
        found.push_back({"stderr-was"_words, {}, {}, {}, {}, tail_of(r.err, 5)});
    }
    return found;
}

// Why one test failed, in the order to read it: the program's own output
// first, then the files it wrote, then what another program made of those
// files, then the test's own checks.
std::vector<Finding> judge_test(const TestCase& t, const Judging& judging)
{
    const std::string& program = judging.program;
    for (const Run& r : t.runs) {
        if (r.compared && !r.passed && r.program == program) {
            return judge_run(r, judging);
        }
    }
    for (const Written& w : t.files) {
        if (!w.passed) {
            return judge_file(w);
        }
    }
    for (const Run& r : t.runs) {
        if (r.compared && !r.passed) {
            if (r.err.find("★ファイルを開けません") != std::string::npos) {
                return {{"reader-cannot-open"_words, {}, {r.program}}};
            }
            std::vector<Finding> found = {{"reader-differs"_words, {}, {r.program}}};
            for (Finding& f : judge_run(r, judging)) {
                found.push_back(std::move(f));
            }
            return found;
        }
    }
    // A check of the test's own: what the program did in the run it found
    // wrong, or, where it named none, in the program's last run.
    const Run* run = nullptr;
    for (const Run& r : t.runs) {
        if (r.program == program && !r.compared && (run == nullptr || !run->flagged)) {
            run = &r;
        }
    }
    return run != nullptr ? judge_own_check(*run, judging) : std::vector<Finding>{{"test-stopped"_words}};
}

// What the findings say is wrong, as a key: two cases with the same key fail
// for one reason (the same hint at the same place, the same kind of first
// difference in the same stream).
std::string cause_of(const std::vector<Finding>& findings)
{
    for (const Finding& f : findings) {
        if (f.kind == "input" || f.kind == "input-long") {
            continue;
        }
        std::string key = f.kind + "|" + f.place.file + ":" + std::to_string(f.place.line);
        if (!f.expected.empty() || !f.actual.empty()) {
            return key + "|" + (f.raw ? "bytes" : first_difference(f.expected, f.actual).kind.slug);
        }
        for (const std::string& arg : f.args) {
            key += "|" + arg;
        }
        return key;
    }
    return "";
}

}  // namespace

std::string uncontained_in(const std::vector<course::Record>& records)
{
    for (const course::Record& record : records) {
        if (!record.get("uncontained").empty()) {
            return record.get("uncontained");
        }
    }
    return "";
}

std::vector<Case> judge(const std::vector<course::Record>& records, const Judging& judging)
{
    std::vector<TestCase> tests = tests_in(records, judging.program);
    auto place_of = [&judging](const TestCase& t) {
        auto found = judging.order.find(t.suite + "." + t.name);
        return found == judging.order.end() ? judging.order.size() : found->second;
    };
    std::stable_sort(tests.begin(), tests.end(), [&place_of](const TestCase& a, const TestCase& b) {
        return place_of(a) < place_of(b);
    });
    std::vector<Case> cases;
    for (bool bad : {false, true}) {
        for (const TestCase& t : tests) {
            if (t.bad_input != bad) {
                continue;
            }
            Case c{label_of(t, judging.program), !bad, t.result == "passed", {}};
            if (!c.passed) {
                c.findings = judge_test(t, judging);
                c.cause = cause_of(c.findings);
            }
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

}  // namespace check
