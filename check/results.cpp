#include "results.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "render.h"
#include "words.h"

namespace fs = std::filesystem;

namespace check {

namespace {

// ---------------------------------------------------------------------------
// The cases of a class: one column each, whatever submission ran them.

// Cases are told apart by group and label, and a label twice in one
// program by its count.
struct Column {
    std::string key;
    const Case* sample;    // the case in the fullest submission that ran it
};

std::vector<std::string> keys_of(const Outcome& o)
{
    std::vector<std::string> keys;
    std::map<std::string, int> seen;
    for (const Case& c : o.cases) {
        std::string key = (c.main ? "main\t" : "other\t") + c.label;
        keys.push_back(key + "\t" + std::to_string(seen[key]++));
    }
    return keys;
}

// The columns in the order of the submission that ran the most cases, then
// any that only others ran.
std::vector<Column> columns_of(const Class& c)
{
    std::vector<const Outcome*> outcomes;
    for (const Submission& s : c.submissions) {
        outcomes.push_back(&s.outcome);
    }
    std::stable_sort(outcomes.begin(), outcomes.end(), [](const Outcome* a, const Outcome* b) {
        return a->cases.size() > b->cases.size();
    });
    std::vector<Column> columns;
    for (const Outcome* o : outcomes) {
        std::vector<std::string> keys = keys_of(*o);
        for (size_t i = 0; i < keys.size(); ++i) {
            auto same = [&](const Column& column) { return column.key == keys[i]; };
            if (std::none_of(columns.begin(), columns.end(), same)) {
                columns.push_back({keys[i], &o->cases[i]});
            }
        }
    }
    // Main behaviour first, as in a report.
    std::stable_partition(columns.begin(), columns.end(), [](const Column& column) { return column.sample->main; });
    return columns;
}

// A submission's case in each column, or nullptr where it ran none.
std::vector<const Case*> row_of(const Submission& s, const std::vector<Column>& columns)
{
    std::vector<std::string> keys = keys_of(s.outcome);
    std::vector<const Case*> row;
    for (const Column& column : columns) {
        auto found = std::find(keys.begin(), keys.end(), column.key);
        row.push_back(found == keys.end() ? nullptr : &s.outcome.cases[found - keys.begin()]);
    }
    return row;
}

// Why a submission has no verdict for a case: a slug of the catalogue's
// "results-" words, and the same for a machine.
struct Reason {
    Words words;
    const char* id;
};

Reason reason_of(const Submission& s)
{
    if (!s.checked) {
        return {"results-interrupted"_words, "interrupted"};
    }
    if (s.outcome.usage_error()) {
        return {"results-refused"_words, "refused"};
    }
    if (!s.outcome.compiled) {
        return {"results-not-compiled"_words, "not-compiled"};
    }
    if (!s.outcome.complete) {
        return {"results-timed-out"_words, "timed-out"};
    }
    return {"results-not-run"_words, "not-run"};
}

Settings in_language(const Settings& settings, Language language)
{
    Settings copy = settings;
    copy.language = language;
    return copy;
}

std::string seconds_text(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// ---------------------------------------------------------------------------
// CSV

// A field as CSV needs it: quoted when it holds a comma, a quote or a line
// break.  Text that Excel would take for a formula (= + - @ first) is
// shown as text with a leading "'", since a name is the learner's choice.
std::string csv_field(const std::string& text)
{
    std::string field = text;
    if (!field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos) {
        field = "'" + field;
    }
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string csv_line(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line + "\r\n";
}

// ---------------------------------------------------------------------------
// JSON

// TEXT as a JSON string; a byte that is not part of valid UTF-8 becomes
// U+FFFD, so that every parser takes the file.
std::string json_string(const std::string& text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        size_t length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        bool valid = length > 0 && c < 0xf5 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (valid && length >= 3) {
            // No overlong forms, surrogates or code points past U+10FFFF.
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xe0 && next < 0xa0) && !(c == 0xed && next >= 0xa0) && !(c == 0xf0 && next < 0x90) &&
                    !(c == 0xf4 && next >= 0x90);
        }
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string json_bool(bool value)
{
    return value ? "true" : "false";
}

// A case's label in both languages and its group, as the start of a JSON
// object (the caller adds to it and closes it).
std::string case_json(const Case& one, const Settings& settings)
{
    return "{\"label\": {\"ja\": " + json_string(case_label(one, in_language(settings, Language::japanese))) +
           ", \"en\": " + json_string(case_label(one, in_language(settings, Language::english))) +
           "}, \"main\": " + json_bool(one.main);
}

// One submission: its counts, each column's verdict and the whole report.
std::string submission_json(const Submission& s, const std::string& report_file, const std::vector<Column>& columns,
                            const Settings& settings)
{
    const Outcome& o = s.outcome;
    std::string json = "{\n      \"name\": " + json_string(s.name) + ",\n      \"checked\": " + json_bool(s.checked);
    if (s.checked) {
        json += ",\n      \"report_file\": " + json_string(report_file) + ",\n      \"files\": [";
        for (size_t i = 0; i < o.files.size(); ++i) {
            json += (i > 0 ? ", " : "") + json_string(o.files[i]);
        }
        json += "],\n      \"refused\": " + json_bool(o.usage_error()) +
                ",\n      \"compiled\": " + json_bool(o.compiled) +
                ",\n      \"complete\": " + json_bool(o.complete) +
                ",\n      \"passed\": " + std::to_string(o.passed()) +
                ",\n      \"total\": " + std::to_string(o.total()) +
                ",\n      \"main_passed\": " + std::to_string(o.main_passed()) +
                ",\n      \"main_total\": " + std::to_string(o.main_total()) +
                ",\n      \"seconds\": " + seconds_text(s.seconds);
    }
    json += ",\n      \"cases\": [";
    std::vector<const Case*> row = row_of(s, columns);
    for (size_t i = 0; i < row.size(); ++i) {
        json += std::string(i > 0 ? "," : "") + "\n        " + case_json(*columns[i].sample, settings);
        if (row[i] == nullptr) {
            json += ", \"verdict\": \"not-run\", \"reason\": " + json_string(reason_of(s).id) + "}";
        } else {
            json += ", \"verdict\": " + json_string(row[i]->passed ? "passed" : "failed") +
                    ", \"text\": " + json_string(case_text(*row[i], settings)) + "}";
        }
    }
    return json + (row.empty() ? "" : "\n      ") + "],\n      \"report\": " +
           json_string(s.checked ? report_text(o, settings) : "") + "\n    }";
}

// JSON to stand inside a <script> element: only "<" could end it early
// ("</script>", "<!--"), and in JSON it stands only in strings, where
// \u003c says the same.
std::string script_safe(const std::string& json)
{
    std::string safe;
    for (char c : json) {
        safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    }
    return safe;
}

// The page's own words, for its script.
std::string page_words(Language l)
{
    const std::pair<const char*, Words> words[] = {
        {"title", "results-page-title"_words},
        {"checkedAt", "results-checked-at"_words},
        {"summary", "results-summary"_words},
        {"stopped", "results-stopped-note"_words},
        {"rates", "results-case-rates"_words},
        {"submissions", "results-submissions"_words},
        {"name", "results-submission"_words},
        {"passed", "results-passed"_words},
        {"main", "results-main"_words},
        {"other", "results-other"_words},
        {"case", "results-case"_words},
        {"rate", "results-rate"_words},
        {"open", "results-open-hint"_words},
        {"programs", "results-all-programs"_words},
        {"interrupted", "results-interrupted"_words},
        {"refused", "results-refused"_words},
        {"not-compiled", "results-not-compiled"_words},
        {"timed-out", "results-timed-out"_words},
        {"not-run", "results-not-run"_words},
    };
    std::string json = "{";
    for (const auto& [key, slug] : words) {
        json += std::string(json.size() > 1 ? "," : "") + "\n    \"" + key + "\": " + json_string(say(l, slug));
    }
    return json + "\n  }";
}

std::string read_file(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

void replace_once(std::string& text, const std::string& placeholder, const std::string& value)
{
    size_t at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
}

// HTML text: the five characters that could start markup, escaped.
std::string html_text(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

bool write_file(const fs::path& path, const std::string& bytes, Language l, std::string& error)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << bytes;
    stream.close();
    if (!stream) {
        error = say(l, "results-not-written"_words, {path.string()});
        return false;
    }
    return true;
}

// The first line of OUT/index.html, which tells it from a page of anyone else's.
const std::string programs_mark = "<!DOCTYPE html>\n<!-- ./course check: the programs checked into this folder -->\n";

// Whether PATH may be replaced: it is not there, or results made it.
bool ours(const fs::path& path, const std::string& mark_file)
{
    std::error_code ec;
    return !fs::exists(path, ec) || fs::exists(path / mark_file, ec);
}

// OUT/index.html: each program's folder under OUT that holds a page.
std::string programs_page(const fs::path& out, Language l)
{
    std::vector<std::string> programs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(".") && fs::exists(entry.path() / "results.json", ec)) {
            programs.push_back(name);
        }
    }
    std::sort(programs.begin(), programs.end());
    std::string title = html_text(say(l, "results-programs"_words));
    std::string page = programs_mark + "<html lang=\"" + std::string(l == Language::japanese ? "ja" : "en") +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n<style>body { font-family: sans-serif; margin: 2em; } li { margin: 0.4em 0; }"
                       "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n<ul>\n";
    for (const std::string& program : programs) {
        // Program names are the course's own: letters, digits and "-".
        page += "<li><a href=\"" + html_text(program) + "/index.html\">" + html_text(program) + "</a></li>\n";
    }
    return page + "</ul>\n</body>\n</html>\n";
}

}  // namespace

std::string report_name(const std::string& submission, const std::vector<std::string>& taken)
{
    std::string name;
    for (char c : submission) {
        unsigned char u = static_cast<unsigned char>(c);
        bool unsafe = u < 0x20 || u == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += unsafe ? '_' : c;
    }
    // Windows keeps these names for devices, whatever follows the first dot.
    std::string device = name.substr(0, name.find('.'));
    std::transform(device.begin(), device.end(), device.begin(), [](char c) { return std::toupper(c); });
    static const std::vector<std::string> devices = {"CON", "PRN", "AUX", "NUL"};
    bool numbered = device.size() == 4 && (device.starts_with("COM") || device.starts_with("LPT")) &&
                    device[3] >= '1' && device[3] <= '9';
    if (name.empty() || name[0] == '.' || numbered ||
        std::find(devices.begin(), devices.end(), device) != devices.end()) {
        name = "_" + name;
    }
    // Room for ".txt" and a count within a file name's 255 bytes, cut
    // where no UTF-8 character is split.
    if (name.size() > 200) {
        size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    std::string unique = name + ".txt";
    for (int n = 2; std::find(taken.begin(), taken.end(), unique) != taken.end(); ++n) {
        unique = name + "~" + std::to_string(n) + ".txt";
    }
    return unique;
}

std::string results_csv(const Class& c, const Settings& settings)
{
    Language l = settings.language;
    std::vector<Column> columns = columns_of(c);
    std::vector<std::string> header = {csv_field(say(l, "results-submission"_words))};
    for (const Column& column : columns) {
        header.push_back(csv_field(case_label(*column.sample, settings)));
    }
    for (Words words : {"results-compiled"_words, "results-passed"_words, "results-total"_words,
                        "results-main-passed"_words, "results-main-total"_words, "results-seconds"_words}) {
        header.push_back(csv_field(say(l, words)));
    }
    std::string csv = "\xEF\xBB\xBF" + csv_line(header);
    for (const Submission& s : c.submissions) {
        const Outcome& o = s.outcome;
        std::vector<std::string> fields = {csv_field(s.name)};
        std::string reason = say(l, reason_of(s).words);
        for (const Case* one : row_of(s, columns)) {
            fields.push_back(csv_field(one == nullptr ? reason : one->passed ? "○" : "×"));
        }
        if (s.checked && !o.usage_error()) {
            for (int n : {o.compiled ? 1 : 0, o.passed(), o.total(), o.main_passed(), o.main_total()}) {
                fields.push_back(std::to_string(n));
            }
            fields.push_back(seconds_text(s.seconds));
        } else {
            fields.resize(fields.size() + 6);
        }
        csv += csv_line(fields);
    }
    return csv;
}

std::string results_json(const Class& c, const Settings& settings)
{
    std::vector<Column> columns = columns_of(c);
    size_t checked = std::count_if(c.submissions.begin(), c.submissions.end(), [](const Submission& s) { return s.checked; });
    std::string json = "{\n  \"program\": " + json_string(c.program) +
                       ",\n  \"language\": " + json_string(settings.language == Language::japanese ? "ja" : "en") +
                       ",\n  \"checked_at\": " + json_string(c.checked_at) +
                       ",\n  \"complete\": " + json_bool(!c.interrupted && checked == c.submissions.size()) +
                       ",\n  \"cases\": [";
    for (size_t i = 0; i < columns.size(); ++i) {
        json += std::string(i > 0 ? "," : "") + "\n    " + case_json(*columns[i].sample, settings) + "}";
    }
    json += "\n  ],\n  \"submissions\": [";
    std::vector<std::string> taken;
    for (size_t n = 0; n < c.submissions.size(); ++n) {
        taken.push_back(report_name(c.submissions[n].name, taken));
        json += std::string(n > 0 ? "," : "") + "\n    " +
                submission_json(c.submissions[n], taken.back(), columns, settings);
    }
    return json + "\n  ]\n}\n";
}

std::string results_page(const Class& c, const Settings& settings)
{
    std::string page = read_file(COURSE_RESULTS_PAGE);
    replace_once(page, "{{lang}}", settings.language == Language::japanese ? "ja" : "en");
    replace_once(page, "{{title}}", html_text(say(settings.language, "results-page-title"_words, {c.program})));
    replace_once(page, "{{words}}", script_safe(page_words(settings.language)));
    replace_once(page, "{{data}}", script_safe(results_json(c, settings)));
    return page;
}

bool may_write_results(const std::string& out, const std::string& program, Language l, std::string& error)
{
    // --out may name a folder of the instructor's own: what results did not
    // make stays as it is.
    std::error_code ec;
    fs::path folder = fs::path(out) / program;
    fs::path index = fs::path(out) / "index.html";
    bool index_ours = !fs::exists(index, ec) || read_file(index.string()).starts_with(programs_mark);
    if (!ours(folder, "results.json") || !index_ours) {
        error = say(l, "results-not-ours"_words, {(index_ours ? folder : index).string()});
        return false;
    }
    return true;
}

bool write_results(const std::string& out, const Class& c, const Settings& settings, std::string& error)
{
    Language l = settings.language;
    std::error_code ec;
    fs::path root(out);
    fs::path folder = root / c.program;
    fs::path fresh = root / ("." + c.program + ".new");
    fs::path index = root / "index.html";
    if (!may_write_results(out, c.program, l, error)) {
        return false;
    }
    fs::create_directories(root, ec);
    fs::remove_all(fresh, ec);
    if (!fs::create_directory(fresh, ec)) {
        error = say(l, "results-not-written"_words, {fresh.string()});
        return false;
    }
    std::vector<std::string> taken;
    for (const Submission& s : c.submissions) {
        taken.push_back(report_name(s.name, taken));
        if (s.checked && !write_file(fresh / taken.back(), report_text(s.outcome, settings), l, error)) {
            return false;
        }
    }
    if (!write_file(fresh / "results.csv", results_csv(c, settings), l, error) ||
        !write_file(fresh / "results.json", results_json(c, settings), l, error) ||
        !write_file(fresh / "index.html", results_page(c, settings), l, error)) {
        return false;
    }
    // The earlier results of this program give way whole, so that no
    // report of a submission since taken away stays behind.
    fs::remove_all(folder, ec);
    fs::rename(fresh, folder, ec);
    if (ec) {
        error = say(l, "results-not-written"_words, {folder.string()});
        return false;
    }
    return write_file(index, programs_page(root, l), l, error);
}

}  // namespace check
