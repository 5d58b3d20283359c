#include "diagnose.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "compare.h"

namespace check {

namespace {

// ---- The table of hints ----------------------------------------------------

struct Row {
    std::string slug;
    bool source = false;   // matched against the learner's code, not a message
    std::regex match;
    std::string step;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = [] {
        std::vector<Row> read;
        std::map<std::string, std::string> names;
        std::ifstream file(COURSE_COMPILE_HINTS_FILE);
        std::string line;
        while (std::getline(file, line)) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) {
                fields.push_back(cell);
            }
            if (line.starts_with("#define ") && fields.size() == 2) {
                names["{" + fields[0].substr(8) + "}"] = fields[1];
            }
            if (line.empty() || line[0] == '#' || fields.size() < 3) {
                continue;
            }
            std::string match = fields[1];
            for (const auto& [name, expression] : names) {
                for (size_t at = match.find(name); at != std::string::npos; at = match.find(name, at)) {
                    match.replace(at, name.size(), expression);
                }
            }
            bool source = match.starts_with("source: ");
            read.push_back({fields[0], source, std::regex(source ? match.substr(8) : match), fields[2]});
        }
        return read;
    }();
    return table;
}

// ---- The compiler's output -------------------------------------------------

struct Diagnostic {
    std::string file;       // as the compiler named it
    int line = 0;
    int column = 0;         // in the compiler's unit; 0: none
    std::string text;       // "error: MESSAGE", quotes made plain
    std::string evidence = {};   // the compiler's line
    std::vector<Diagnostic> notes = {};
};

void append_utf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The compiler's words with each character it spelt as <U+3000> or
// \U00003000 written as itself.
std::string decoded(const std::string& text)
{
    static const std::regex code("<U\\+([0-9A-Fa-f]{4,6})>|\\\\U([0-9A-Fa-f]{8})");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        append_utf8(out, std::stoul((*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), nullptr, 16));
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

// Quotes as '...' whatever the locale or the linker wrote.
std::string plain_quotes(std::string text)
{
    for (const char* quote : {"‘", "’", "`"}) {
        for (size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at)) {
            text.replace(at, std::string_view(quote).size(), "'");
        }
    }
    return text;
}

std::vector<Diagnostic> diagnostics_in(const std::string& output)
{
    static const std::regex header("^(.+?):(\\d+):(?:(\\d+):)? (fatal error|error|warning|note): (.*)$");
    static const std::regex linker(
        "^(?:\\S*ld(?:\\.\\w+)?: )?(.+?):(?:(\\d+)|\\([^)]*\\)): ((?:undefined reference to|multiple definition of) .*)$");
    std::vector<Diagnostic> found;
    std::istringstream lines(output);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        Diagnostic d;
        if (std::regex_match(line, m, header)) {
            d = {m[1], std::stoi(m[2]), m[3].matched ? std::stoi(m[3]) : 0,
                 (m[4] == "fatal error" ? std::string("error") : m[4].str()) + ": " + plain_quotes(m[5])};
        } else if (std::regex_match(line, m, linker)) {
            d = {m[1], m[2].matched ? std::stoi(m[2]) : 0, 0, "error: " + plain_quotes(m[3])};
        } else {
            continue;
        }
        d.evidence = decoded(line);
        if (d.text.starts_with("note: ")) {
            if (!found.empty()) {
                found.back().notes.push_back(d);
            }
        } else {
            found.push_back(d);
        }
    }
    return found;
}

// ---- Places ----------------------------------------------------------------

const Source* source_named(const std::string& file, const std::vector<Source>& sources)
{
    namespace fs = std::filesystem;
    for (const Source& source : sources) {
        if (file == source.name || file == source.path) {
            return &source;
        }
    }
    for (const Source& source : sources) {
        if (fs::path(file).filename() == fs::path(source.path).filename()) {
            return &source;
        }
    }
    return nullptr;
}

// What a row's step works on: the place in bytes of a line, and the
// sentence's arguments.
struct Hit {
    std::string kind;
    const Source* source = nullptr;
    int line = 0;
    size_t byte = std::string::npos;   // in the line; npos: no column
    std::vector<std::string> args = {};
    std::string evidence = {};
    bool error = false;                // the compiler refused the program for it

    std::string_view text() const { return source ? std::string_view(source->text) : ""; }
    std::string code_line() const { return std::string(line_of(code_only(text()), line)); }
};

size_t character_size(std::string_view s, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(s[at]);
    size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(size, s.size() - at);
}

// The byte of LINE that COLUMN names: gcc counts columns by display width
// (a tab to the next multiple of 8), clang by bytes.
size_t byte_at(std::string_view line, int column, bool display_columns)
{
    if (!display_columns) {
        return static_cast<size_t>(column - 1);
    }
    int at_column = 1;
    size_t at = 0;
    while (at < line.size() && at_column < column) {
        size_t size = character_size(line, at);
        at_column += line[at] == '\t' ? 8 - (at_column - 1) % 8
                                      : static_cast<int>(display_width(line.substr(at, size)));
        at += size;
    }
    return at;
}

int column_of(std::string_view line, size_t byte)
{
    int column = 1;
    for (size_t at = 0; at < byte && at < line.size(); at += character_size(line, at)) {
        column++;
    }
    return column;
}

// ---- Reading the learner's code --------------------------------------------

std::string character_at(std::string_view s, size_t at)
{
    return std::string(s.substr(at, character_size(s, at)));
}

struct Standard {
    const char* name;
    const char* c_header;     // "" where C has none
    const char* cpp_header;   // "" where C++ needs none
};

// The standard names the course's programs use, with their headers.
const Standard standard_names[] = {
    {"printf", "stdio.h", "cstdio"}, {"scanf", "stdio.h", "cstdio"}, {"puts", "stdio.h", "cstdio"},
    {"putchar", "stdio.h", "cstdio"}, {"getchar", "stdio.h", "cstdio"}, {"fgets", "stdio.h", "cstdio"},
    {"fopen", "stdio.h", "cstdio"}, {"fclose", "stdio.h", "cstdio"}, {"fprintf", "stdio.h", "cstdio"},
    {"fscanf", "stdio.h", "cstdio"}, {"fread", "stdio.h", "cstdio"}, {"fwrite", "stdio.h", "cstdio"},
    {"fputs", "stdio.h", "cstdio"}, {"fgetc", "stdio.h", "cstdio"}, {"fputc", "stdio.h", "cstdio"},
    {"sprintf", "stdio.h", "cstdio"}, {"snprintf", "stdio.h", "cstdio"}, {"sscanf", "stdio.h", "cstdio"},
    {"fflush", "stdio.h", "cstdio"}, {"perror", "stdio.h", "cstdio"}, {"remove", "stdio.h", "cstdio"},
    {"EOF", "stdio.h", "cstdio"}, {"FILE", "stdio.h", "cstdio"}, {"NULL", "stdio.h", "cstdio"},
    {"stdin", "stdio.h", "cstdio"}, {"stdout", "stdio.h", "cstdio"}, {"stderr", "stdio.h", "cstdio"},
    {"malloc", "stdlib.h", "cstdlib"}, {"calloc", "stdlib.h", "cstdlib"}, {"realloc", "stdlib.h", "cstdlib"},
    {"free", "stdlib.h", "cstdlib"}, {"exit", "stdlib.h", "cstdlib"}, {"atoi", "stdlib.h", "cstdlib"},
    {"atof", "stdlib.h", "cstdlib"}, {"strtol", "stdlib.h", "cstdlib"}, {"rand", "stdlib.h", "cstdlib"},
    {"srand", "stdlib.h", "cstdlib"}, {"abs", "stdlib.h", "cstdlib"}, {"qsort", "stdlib.h", "cstdlib"},
    {"EXIT_SUCCESS", "stdlib.h", "cstdlib"}, {"EXIT_FAILURE", "stdlib.h", "cstdlib"},
    {"strlen", "string.h", "cstring"}, {"strcpy", "string.h", "cstring"}, {"strncpy", "string.h", "cstring"},
    {"strcmp", "string.h", "cstring"}, {"strncmp", "string.h", "cstring"}, {"strcat", "string.h", "cstring"},
    {"strchr", "string.h", "cstring"}, {"strstr", "string.h", "cstring"}, {"memset", "string.h", "cstring"},
    {"memcpy", "string.h", "cstring"}, {"sqrt", "math.h", "cmath"}, {"pow", "math.h", "cmath"},
    {"fabs", "math.h", "cmath"}, {"floor", "math.h", "cmath"}, {"ceil", "math.h", "cmath"},
    {"round", "math.h", "cmath"}, {"isdigit", "ctype.h", "cctype"}, {"isalpha", "ctype.h", "cctype"},
    {"isspace", "ctype.h", "cctype"}, {"toupper", "ctype.h", "cctype"}, {"tolower", "ctype.h", "cctype"},
    {"time", "time.h", "ctime"}, {"bool", "stdbool.h", ""}, {"true", "stdbool.h", ""},
    {"false", "stdbool.h", ""}, {"INT_MAX", "limits.h", "climits"}, {"INT_MIN", "limits.h", "climits"},
    {"cout", "", "iostream"}, {"cin", "", "iostream"}, {"endl", "", "iostream"}, {"string", "", "string"},
    {"vector", "", "vector"},
};

const char* const keywords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "int", "long", "return", "short", "signed", "sizeof",
    "static", "struct", "switch", "typedef", "union", "unsigned", "void", "while", "main",
};

// Functions that exist only on Windows (Visual Studio's C library), with
// what the course's programs use; Sleep has a sentence of its own.
const std::map<std::string, std::string> windows_functions = {
    {"_getch", "getchar()"}, {"getch", "getchar()"}, {"_getche", "getchar()"}, {"getche", "getchar()"},
    {"scanf_s", "scanf"}, {"printf_s", "printf"}, {"fopen_s", "fopen"}, {"fscanf_s", "fscanf"},
    {"gets_s", "fgets"}, {"sprintf_s", "snprintf"}, {"Sleep", ""},
};

bool is_cpp(const Source* source)
{
    std::string ext = source ? std::filesystem::path(source->path).extension().string() : "";
    return ext == ".cpp" || ext == ".cc" || ext == ".cxx";
}

}  // namespace

size_t edit_distance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); i++) {
        for (size_t j = 0; j <= b.size(); j++) {
            if (i == 0 || j == 0) {
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

namespace {

std::vector<std::string> identifiers(std::string_view code)
{
    static const std::regex word("[A-Za-z_][A-Za-z_0-9]*");
    std::vector<std::string> found;
    std::string text(code);
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) {
        found.push_back(it->str());
    }
    return found;
}

// The name nearest NAME among the learner's own and the standard ones,
// or "" when none is near enough to be what was meant.
std::string closest_name(const std::string& name, const std::vector<Source>& sources)
{
    std::vector<std::string> candidates;
    for (const Source& source : sources) {
        for (const std::string& word : identifiers(code_only(source.text))) {
            candidates.push_back(word);
        }
    }
    for (const Standard& s : standard_names) {
        candidates.push_back(s.name);
    }
    candidates.insert(candidates.end(), std::begin(keywords), std::end(keywords));
    size_t most = name.size() <= 4 ? 1 : 2;
    std::string best;
    size_t best_distance = most + 1;
    for (const std::string& candidate : candidates) {
        size_t d = candidate == name ? most + 1 : edit_distance(name, candidate);
        if (d < best_distance) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

// The names declared with one of TYPES ("int a, b = 2, *p;" gives a, b).
std::set<std::string> declared(const std::string& code, const std::string& types)
{
    std::regex declaration("\\b(?:" + types + ")\\s+([^;(){}]*);");
    static const std::regex name("(?:^|,)\\s*([A-Za-z_]\\w*)");
    std::set<std::string> names;
    for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it) {
        std::string list = (*it)[1];
        // Only the names, not what they are set to.
        std::string names_only;
        int depth = 0;
        for (char c : list) {
            depth += (c == '(' || c == '[') - (c == ')' || c == ']');
            names_only += depth > 0 ? ' ' : c;
        }
        for (std::sregex_iterator n(names_only.begin(), names_only.end(), name); n != end; ++n) {
            names.insert((*n)[1]);
        }
    }
    return names;
}

// The operand of a division that ends just before END (or starts at
// START): a name, a number, or a bracketed expression, as its bytes.
size_t operand_start(const std::string& line, size_t end)
{
    while (end > 0 && line[end - 1] == ' ') {
        end--;
    }
    if (end > 0 && line[end - 1] == ')') {
        int depth = 0;
        for (size_t at = end; at > 0; at--) {
            depth += (line[at - 1] == ')') - (line[at - 1] == '(');
            if (depth == 0) {
                return at - 1;
            }
        }
        return 0;
    }
    while (end > 0 && (std::isalnum(static_cast<unsigned char>(line[end - 1])) || line[end - 1] == '_' ||
                       line[end - 1] == '.')) {
        end--;
    }
    return end;
}

size_t operand_end(const std::string& line, size_t start)
{
    while (start < line.size() && line[start] == ' ') {
        start++;
    }
    if (start < line.size() && line[start] == '(') {
        int depth = 0;
        for (size_t at = start; at < line.size(); at++) {
            depth += (line[at] == '(') - (line[at] == ')');
            if (depth == 0) {
                return at + 1;
            }
        }
        return line.size();
    }
    while (start < line.size() && (std::isalnum(static_cast<unsigned char>(line[start])) ||
                                   line[start] == '_' || line[start] == '.')) {
        start++;
    }
    return start;
}

// Whether the code PIECE has the type int: only names of INTS, whole
// numbers and arithmetic, no cast and no floating number.
bool integer_only(const std::string& piece, const std::set<std::string>& ints)
{
    static const std::regex token("[A-Za-z_]\\w*|[0-9][0-9A-Za-z_.]*|\\S");
    bool any = false;
    for (std::sregex_iterator it(piece.begin(), piece.end(), token), end; it != end; ++it) {
        std::string t = it->str();
        if (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_') {
            if (!ints.contains(t)) {
                return false;
            }
            any = true;
        } else if (std::isdigit(static_cast<unsigned char>(t[0]))) {
            if (t.find_first_of(".eEfF") != std::string::npos && t.find_first_of("xX") == std::string::npos) {
                return false;
            }
            any = true;
        } else if (std::string("+-*%/()").find(t) == std::string::npos) {
            return false;
        }
    }
    return any;
}

// The byte of the first "/" in LINE (code only) that divides an int by an
// int, from FROM on, or npos.  The left side is the whole chain of * / %
// before it, since it is worked out first.
size_t integer_division(const std::string& line, const std::set<std::string>& ints, size_t from = 0)
{
    for (size_t at = line.find('/', from); at != std::string::npos; at = line.find('/', at + 1)) {
        size_t start = operand_start(line, at);
        while (true) {
            size_t before = start;
            while (before > 0 && line[before - 1] == ' ') {
                before--;
            }
            if (before == 0 || std::string("*/%").find(line[before - 1]) == std::string::npos) {
                break;
            }
            start = operand_start(line, before - 1);
        }
        std::string left = line.substr(start, at - start);
        std::string right = line.substr(at + 1, operand_end(line, at + 1) - at - 1);
        if (integer_only(left, ints) && integer_only(right, ints)) {
            return at;
        }
    }
    return std::string::npos;
}

struct Imbalance {
    bool found = false;
    bool unclosed = true;     // an opening bracket without its end, or an end too many
    int line = 0;
    size_t byte = 0;
    char bracket = 0;
};

char partner(char c)
{
    switch (c) {
    case '(': return ')';
    case '{': return '}';
    case '[': return ']';
    case ')': return '(';
    case '}': return '{';
    default: return '[';
    }
}

// The first bracket of CODE left open or closed once too often.  A "}"
// that lines up with an outer "{" closes that one, so the block between
// is the one left open (its "}" was forgotten).
Imbalance imbalance(const std::string& code)
{
    struct Open {
        char bracket;
        int line;
        size_t byte;
        size_t indent;
    };
    std::vector<Open> open;
    int line = 1;
    size_t line_start = 0;
    auto indent_of = [&](size_t start) {
        return code.find_first_not_of(" \t", start) - start;
    };
    for (size_t at = 0; at < code.size(); at++) {
        char c = code[at];
        if (c == '\n') {
            line++;
            line_start = at + 1;
        } else if (c == '(' || c == '{' || c == '[') {
            open.push_back({c, line, at - line_start, indent_of(line_start)});
        } else if (c == ')' || c == '}' || c == ']') {
            if (open.empty()) {
                return {true, false, line, at - line_start, c};
            }
            auto outer = [&](auto fits) { return std::any_of(open.begin(), open.end() - 1, fits); };
            bool lined_up = c == '}' && open.back().indent != indent_of(line_start) &&
                            outer([&](const Open& o) {
                                return o.bracket == '{' && o.indent == indent_of(line_start);
                            });
            if (open.back().bracket != partner(c) || lined_up) {
                if (!lined_up && !outer([&](const Open& o) { return o.bracket == partner(c); })) {
                    return {true, false, line, at - line_start, c};
                }
                const Open& o = open.back();
                return {true, true, o.line, o.byte, o.bracket};
            }
            open.pop_back();
        }
    }
    if (!open.empty()) {
        const Open& o = open.back();
        return {true, true, o.line, o.byte, o.bracket};
    }
    return {};
}

// ---- The steps -------------------------------------------------------------

// Characters that look like code but are not: what to write instead.
std::string half_width_of(const std::string& c)
{
    static const std::map<std::string, std::string> quotes = {
        {"“", "\""}, {"”", "\""}, {"「", "\""}, {"」", "\""}, {"『", "\""}, {"』", "\""},
        {"‘", "'"}, {"’", "'"}, {"、", ","}, {"。", "."}, {"−", "-"}, {"ー", "-"}, {"￥", "\\"},
    };
    auto quote = quotes.find(c);
    if (quote != quotes.end()) {
        return quote->second;
    }
    // The full-width forms of ASCII: U+FF01 to U+FF5E.
    if (c.size() == 3 && static_cast<unsigned char>(c[0]) == 0xEF) {
        unsigned code = ((c[0] & 0x0Fu) << 12) | ((c[1] & 0x3Fu) << 6) | (c[2] & 0x3Fu);
        if (code >= 0xFF01 && code <= 0xFF5E) {
            return std::string(1, static_cast<char>(code - 0xFEE0));
        }
    }
    return "";
}

bool is_quote(const std::string& c)
{
    return c == "“" || c == "”" || c == "「" || c == "」" || c == "『" || c == "』" || c == "‘" || c == "’";
}

// The character of the line's code (not in a literal or comment) that is
// not ASCII and that PICK takes: the one at the place, else the first.
template <typename Pick>
bool find_character(Hit& hit, Pick pick)
{
    std::string code = hit.code_line();
    auto wanted = [&](size_t at) {
        return static_cast<unsigned char>(code[at]) >= 0x80 && pick(character_at(code, at));
    };
    size_t found = std::string::npos;
    if (hit.byte < code.size() && wanted(hit.byte)) {
        found = hit.byte;
    }
    for (size_t at = 0; at < code.size() && found == std::string::npos; at += character_size(code, at)) {
        if (wanted(at)) {
            found = at;
        }
    }
    if (found == std::string::npos) {
        return false;
    }
    hit.byte = found;
    hit.args = {character_at(code, found)};
    return true;
}

bool quote_step(Hit& hit, const std::vector<Source>&)
{
    if (!find_character(hit, is_quote)) {
        return false;
    }
    hit.args.push_back(half_width_of(hit.args[0]));
    return true;
}

bool character_step(Hit& hit, const std::vector<Source>&)
{
    if (!find_character(hit, [](const std::string&) { return true; })) {
        return false;
    }
    std::string half = half_width_of(hit.args[0]);
    if (hit.args[0] == "　") {
        hit.kind = "full-width-space"_words.slug;
        hit.args = {};
    } else if (half.empty()) {
        hit.kind = "non-ascii-character"_words.slug;
    } else {
        hit.args.push_back(half);
    }
    return true;
}

// gcc names the place of a missing ";" at the next statement: the end of
// the line before is where it goes.
bool semicolon_step(Hit& hit, const std::vector<Source>&)
{
    std::string code = code_only(hit.text());
    std::string_view line = line_of(code, hit.line);
    size_t first = line.find_first_not_of(" \t");
    if (hit.byte != std::string::npos && (first == std::string_view::npos || hit.byte <= first)) {
        for (int before = hit.line - 1; before >= 1; before--) {
            std::string_view previous = line_of(code, before);
            size_t last = previous.find_last_not_of(" \t");
            if (last != std::string_view::npos) {
                hit.line = before;
                hit.byte = last + 1;
                break;
            }
        }
    }
    return true;
}

bool bracket_step(Hit& hit, bool unclosed)
{
    Imbalance found = imbalance(code_only(hit.text()));
    if (!found.found || found.unclosed != unclosed) {
        return false;
    }
    hit.line = found.line;
    hit.byte = found.byte;
    hit.args = {std::string(1, found.bracket), std::string(1, partner(found.bracket))};
    return true;
}

bool unclosed_step(Hit& hit, const std::vector<Source>&)
{
    return bracket_step(hit, true);
}

bool extra_closing_step(Hit& hit, const std::vector<Source>&)
{
    return bracket_step(hit, false);
}

// The header that declares a standard name, in the file's language; clang
// says only "std" of std::printf, whose name the line tells.
bool header_step(Hit& hit, const std::vector<Source>&)
{
    std::string name = hit.args.empty() ? "" : hit.args[0];
    std::smatch m;
    static const std::regex qualified("std\\s*::\\s*(\\w+)");
    std::string code = hit.code_line();
    if (name == "std" && std::regex_search(code.cbegin() + static_cast<long>(std::min(hit.byte, code.size())),
                                           code.cend(), m, qualified)) {
        name = m[1];
    }
    for (const Standard& s : standard_names) {
        const char* header = is_cpp(hit.source) ? s.cpp_header : s.c_header;
        if (name == s.name && *header != '\0') {
            hit.args = {name, header};
            return true;
        }
    }
    return false;
}

bool windows_step(Hit& hit, const std::vector<Source>&)
{
    auto found = hit.args.empty() ? windows_functions.end() : windows_functions.find(hit.args[0]);
    if (found == windows_functions.end()) {
        return false;
    }
    if (found->second.empty()) {
        hit.kind = "windows-sleep"_words.slug;
    } else {
        hit.args.push_back(found->second);
    }
    return true;
}

bool closest_step(Hit& hit, const std::vector<Source>& sources)
{
    std::string near = hit.args.empty() ? "" : closest_name(hit.args[0], sources);
    if (near.empty()) {
        return false;
    }
    hit.args.push_back(near);
    return true;
}

// gcc says "used after free" of a second free of the same pointer.
bool double_free_step(Hit& hit, const std::vector<Source>&)
{
    std::regex freed("\\bfree\\s*\\(\\s*" + (hit.args.empty() ? std::string("\\w+") : hit.args[0]) + "\\s*\\)");
    return std::regex_search(hit.code_line(), freed);
}

std::set<std::string> integer_names(const Hit& hit)
{
    return declared(code_only(hit.text()), "int|long|short|unsigned|char|size_t");
}

// An int divided by an int, printed where a double is wanted.
bool division_step(Hit& hit, const std::vector<Source>&)
{
    size_t at = integer_division(hit.code_line(), integer_names(hit));
    if (at == std::string::npos) {
        return false;
    }
    hit.byte = at;
    return true;
}

// An int divided by an int, kept in a double.
bool division_to_double_step(Hit& hit, const std::vector<Source>&)
{
    std::string code = hit.code_line();
    static const std::regex assigned("^\\s*(?:(double|float)\\s+)?([A-Za-z_]\\w*)\\s*=[^=]");
    std::smatch m;
    if (!std::regex_search(code, m, assigned) ||
        (!m[1].matched && !declared(code_only(hit.text()), "double|float").contains(m[2]))) {
        return false;
    }
    size_t at = integer_division(code, integer_names(hit), static_cast<size_t>(m.length(0)));
    if (at == std::string::npos) {
        return false;
    }
    hit.byte = at;
    return true;
}

// How many values a scanf format reads: its conversions but %% and %*d.
bool conversions_step(Hit& hit, const std::vector<Source>&)
{
    const std::string& format = hit.args.empty() ? "" : hit.args[0];
    int count = 0;
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 2)) {
        count += at + 1 < format.size() && format[at + 1] != '%' && format[at + 1] != '*';
    }
    hit.args = {std::to_string(count)};
    return true;
}

bool ignore_step(Hit& hit, const std::vector<Source>&)
{
    hit.kind.clear();
    return true;
}

using Step = bool (*)(Hit&, const std::vector<Source>&);

const std::map<std::string, Step> steps = {
    {"-", [](Hit&, const std::vector<Source>&) { return true; }},
    {"quote", quote_step},
    {"character", character_step},
    {"semicolon", semicolon_step},
    {"unclosed", unclosed_step},
    {"extra-closing", extra_closing_step},
    {"header", header_step},
    {"windows", windows_step},
    {"closest", closest_step},
    {"double-free", double_free_step},
    {"division", division_step},
    {"division-to-double", division_to_double_step},
    {"conversions", conversions_step},
    {"ignore", ignore_step},
};

// ---- Findings --------------------------------------------------------------

// The first row that takes HIT (its place and the match's groups), or
// false.
bool apply_rows(Hit& hit, const std::string& text, bool source_rows, const std::vector<Source>& sources)
{
    for (const Row& row : rows()) {
        std::smatch m;
        if (row.source != source_rows || !std::regex_search(text, m, row.match)) {
            continue;
        }
        Hit tried = hit;
        tried.kind = row.slug;
        tried.args.clear();
        for (size_t i = 1; i < m.size(); i++) {
            if (m[i].matched) {
                tried.args.push_back(m[i]);
            }
        }
        if (source_rows) {
            tried.byte = static_cast<size_t>(m.position(0));
        }
        auto step = steps.find(row.step);
        if (step != steps.end() && step->second(tried, sources)) {
            hit = tried;
            return true;
        }
    }
    return false;
}

Finding finding_of(const Hit& hit)
{
    Place place;
    if (hit.source) {
        place = {hit.source->name, hit.line, 0};
        if (hit.byte != std::string::npos && hit.line > 0) {
            place.column = column_of(line_of(hit.text(), hit.line), hit.byte);
        }
    }
    Finding found{hit.kind, place, hit.args, hit.evidence};
    found.error = hit.error;
    return found;
}

// The hit for one diagnostic: at its place in a learner's file, or at the
// first of its notes that is in one (a warning inside a macro of the
// course's header).
Hit hit_of(const Diagnostic& d, const std::vector<Source>& sources, bool display_columns)
{
    Hit hit;
    hit.evidence = d.evidence;
    hit.error = d.text.starts_with("error: ");
    std::vector<const Diagnostic*> places = {&d};
    for (const Diagnostic& note : d.notes) {
        places.push_back(&note);
    }
    for (const Diagnostic* p : places) {
        if (const Source* source = source_named(p->file, sources)) {
            hit.source = source;
            hit.line = p->line;
            if (p->column > 0) {
                hit.byte = byte_at(line_of(source->text, p->line), p->column, display_columns);
            }
            break;
        }
    }
    return hit;
}

bool is_character_kind(const std::string& kind)
{
    return kind == "full-width-quote" || kind == "full-width-character" || kind == "full-width-space" ||
           kind == "non-ascii-character";
}

// Each mistake once: a name once per file, a place once.  What follows
// from another mistake goes: on a line with a character that is not code,
// all else; in a file with a bracket left open or closed too often, the
// errors no row knows and the ";" the compiler then wants.
std::vector<Finding> said_once(const std::vector<Finding>& all)
{
    std::set<std::string> seen;
    std::set<std::pair<std::string, int>> character_lines;
    std::set<std::string> bracket_files;
    for (const Finding& f : all) {
        if (is_character_kind(f.kind)) {
            character_lines.insert({f.place.file, f.place.line});
        }
        if (f.kind == "unclosed" || f.kind == "extra-closing") {
            bracket_files.insert(f.place.file);
        }
    }
    std::vector<Finding> kept;
    for (const Finding& f : all) {
        bool character = is_character_kind(f.kind);
        bool follows = f.kind == "compiler-error" || f.kind == "compiler-warning" || f.kind == "missing-semicolon";
        if ((!character && character_lines.contains({f.place.file, f.place.line})) ||
            (follows && bracket_files.contains(f.place.file))) {
            continue;
        }
        std::string key = f.place.file + "\t";
        if (f.kind == "full-width-quote") {
            key += f.kind + "\t" + std::to_string(f.place.line);
        } else if (character || f.args.empty()) {
            key += f.kind + "\t" + std::to_string(f.place.line) + "\t" +
                   (character ? f.args.empty() ? "" : f.args[0] : std::to_string(f.place.column));
        } else {
            key += "name\t" + f.args[0];
        }
        if (seen.insert(key).second) {
            kept.push_back(f);
        }
    }
    return kept;
}

}  // namespace

std::vector<Finding> compile_findings(const std::string& output, const std::vector<Source>& sources)
{
    // gcc shows the line under each message with its number in a margin.
    static const std::regex gcc_margin("(^|\n) +[0-9]+ \\| ");
    bool display_columns = std::regex_search(output, gcc_margin);
    std::vector<Finding> found;
    for (const Diagnostic& d : diagnostics_in(output)) {
        Hit hit = hit_of(d, sources, display_columns);
        if (!apply_rows(hit, d.text, false, sources)) {
            bool error = d.text.starts_with("error");
            // A warning no row knows inside the course's own headers is
            // about them, not about the learner's code.
            if (!error && !source_named(d.file, sources)) {
                continue;
            }
            hit.kind = error ? "compiler-error"_words.slug : "compiler-warning"_words.slug;
        }
        if (!hit.kind.empty()) {
            found.push_back(finding_of(hit));
        }
    }
    for (const Source& source : sources) {
        std::string code = code_only(source.text);
        int number = 1;
        for (std::string_view line : lines_of(source.text)) {
            std::string text(line.substr(0, line.find_first_of("\r\n")));
            std::string_view code_line = line_of(code, number);
            Hit hit;
            hit.source = &source;
            hit.line = number;
            // A match that starts in a comment or a literal is none.
            if (apply_rows(hit, text, true, sources) && hit.byte < code_line.size() &&
                code_line[hit.byte] != ' ') {
                found.push_back(finding_of(hit));
            }
            number++;
        }
    }
    return said_once(found);
}

}  // namespace check
