#include "render.h"

#include "source.h"

#include <fstream>
#include <map>

namespace check {

namespace {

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

std::string line(Language l, Words words, const std::vector<std::string>& args = {})
{
    return say(l, words, args) + "\n";
}

// The Japanese of the English labels of the course's tests, read once from
// the source tree's check/labels.tsv: a line "English<TAB>日本語" each.
const std::map<std::string, std::string>& japanese_labels(const std::string& source_dir)
{
    static const std::map<std::string, std::string> labels = [&source_dir] {
        std::map<std::string, std::string> table;
        std::ifstream file(source_dir + "/check/labels.tsv");
        std::string text;
        while (std::getline(file, text)) {
            if (text.ends_with('\r')) {
                text.pop_back();
            }
            size_t tab = text.find('\t');
            if (tab != std::string::npos && tab + 1 < text.size()) {
                table.emplace(text.substr(0, tab), text.substr(tab + 1));
            }
        }
        return table;
    }();
    return labels;
}

// A finding's own sentence, at its place when it has one.
std::string sentence(const Finding& f, Language l)
{
    std::string words = say(l, Words{f.kind}, f.args);
    if (f.place.file.empty()) {
        return words;
    }
    std::string place = f.place.file + (f.place.line > 0 ? ":" + std::to_string(f.place.line) : "");
    return say(l, "at-place"_words, {place, words});
}

// One finding of a case: its sentence, and the evidence under it.
std::string finding_text(const Finding& f, const Settings& settings)
{
    Language l = settings.language;
    if (f.kind == "input") {
        return f.actual.empty() ? line(l, "input-none"_words)
                                : line(l, "input"_words) + indent(visible(f.actual, l), "  ");
    }
    std::string text = f.hint ? line(l, "hint"_words, {sentence(f, l)}) : sentence(f, l) + "\n";
    if (!f.evidence.empty()) {
        // A sanitizer's whole report, which is long.
        return text + (settings.full ? indent(f.evidence, "  ") : line(l, "full-report-hint"_words));
    }
    if (f.kind == "printed-so-far" || f.kind == "printed-last-lines" || f.kind == "stderr-was") {
        return text + indent(visible(f.actual, l), "  ");
    }
    if (f.kind == "stdout-differs" || f.kind == "stderr-differs" || f.kind == "file-differs") {
        return text + indent(f.raw ? show_bytes_difference(f.expected, f.actual, f.layout, l)
                                   : show_text_difference(f.expected, f.actual, l),
                             "  ");
    }
    return text;
}

// A finding of the learner's files or of the compiler: where, what to do,
// the line itself with the culprit marked, and the compiler's own words.
std::string source_finding_text(const Finding& f, const Outcome& outcome, Language l)
{
    std::string text = sentence(f, l) + "\n";
    if (f.kind.starts_with("not-utf8")) {
        // The line decoded, for a file in another encoding.
        return text + indent(f.evidence, "    ");
    }
    auto file = outcome.texts.find(f.place.file);
    if (file != outcome.texts.end()) {
        text += indent(quoted_line(f.place, file->second, l), "  ");
    }
    return text + (f.evidence.empty() ? "" : "  " + line(l, "compiler-says"_words, {f.evidence}));
}

// What is wrong with the files, then what the compiler said: the errors that
// stopped it (or, where none is known, all it said), or each warning.
std::string build_text(const Outcome& outcome, const Settings& settings)
{
    Language l = settings.language;
    std::string text;
    bool errors_known = false;
    for (const Finding& f : outcome.build) {
        errors_known = errors_known || f.error;
    }
    for (const Finding& f : outcome.build) {
        if (f.kind == "does-not-compile") {
            text += line(l, "does-not-compile"_words);
            if (!errors_known || settings.full) {
                text += line(l, "compiler-output"_words) + indent(f.evidence, "  ");
            }
        } else if (f.kind == "no-sanitizers" || f.kind == "not-contained") {
            text += line(l, Words{f.kind}, f.args);
        } else if (f.error) {
            text += indent(source_finding_text(f, outcome, l), "  ");
        } else {
            text += say(l, "warning"_words) + " " + source_finding_text(f, outcome, l);
        }
    }
    return text;
}

// Each section's cases: those that pass by name, those that fail in full,
// but a case that fails for the same reason as one shown before by name
// only (all in full with --all).
std::string cases_text(const Outcome& outcome, const Settings& settings)
{
    Language l = settings.language;
    std::string text;
    std::map<std::string, std::string> shown;   // a cause, and the label shown in full for it
    for (bool main : {true, false}) {
        std::string block;
        int passed = 0, total = 0;
        for (const Case& c : outcome.cases) {
            if (c.main != main) {
                continue;
            }
            total++;
            passed += c.passed ? 1 : 0;
            std::string label = case_label(c, settings);
            auto same = shown.find(c.cause);
            if (c.passed) {
                block += "  ○ " + label + "\n";
            } else if (same != shown.end() && !settings.all) {
                block += "  × " + say(l, "same-cause"_words, {label, same->second}) + "\n";
            } else {
                block += "  × " + label + "\n" + indent(case_text(c, settings), "      ");
                shown.emplace(c.cause, label);
            }
        }
        if (total > 0) {
            text += "\n" + say(l, main ? "main-behaviour"_words : "bad-input"_words) + " " +
                    std::to_string(passed) + "/" + std::to_string(total) + "\n" + block;
        }
    }
    return text;
}

std::string closing_text(const Outcome& outcome, Language l)
{
    std::string text;
    if (!outcome.complete) {
        text += "\n" + line(l, "time-ran-out"_words);
    }
    text += "\n";
    if (outcome.total() == 0) {
        return text + line(l, "no-cases"_words);
    }
    if (outcome.passed() == outcome.total() && outcome.complete) {
        return text + line(l, "all-passed"_words, {std::to_string(outcome.total())});
    }
    // What to mend first: the main behaviour, unless all of it passes.
    bool main_passes = outcome.main_passed() == outcome.main_total();
    return text + line(l, main_passes ? "bad-input-left"_words : "some-passed"_words,
                       {std::to_string(outcome.passed()), std::to_string(outcome.total())});
}

}  // namespace

std::string case_label(const Case& c, const Settings& settings)
{
    // A label the table lacks is shown in English.
    if (settings.language == Language::japanese) {
        const auto& table = japanese_labels(settings.source_dir);
        auto found = table.find(c.label);
        if (found != table.end()) {
            return found->second;
        }
    }
    return c.label;
}

std::string case_text(const Case& c, const Settings& settings)
{
    std::string text;
    for (const Finding& f : c.findings) {
        text += finding_text(f, settings);
    }
    return text;
}

std::string report_text(const Outcome& outcome, const Settings& settings)
{
    Language l = settings.language;
    if (outcome.usage_error()) {
        std::string text;
        for (const Finding& f : outcome.refused) {
            text += sentence(f, l) + "\n";
        }
        return text;
    }
    std::string files;
    for (const std::string& file : outcome.files) {
        files += (files.empty() ? "" : " ") + file;
    }
    std::string text = line(l, "checking"_words, {outcome.program, files}) + build_text(outcome, settings);
    if (!outcome.compiled) {
        return text;
    }
    return text + cases_text(outcome, settings) + closing_text(outcome, l);
}

}  // namespace check
