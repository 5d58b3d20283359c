#include "compare.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string_view>

namespace check {

std::string say(Language language, std::string_view japanese, std::string_view english,
                std::initializer_list<std::string> args)
{
    std::string_view pattern = language == Language::japanese ? japanese : english;
    std::string text;
    size_t next = 0;
    for (size_t at = 0; at < pattern.size(); at++) {
        if (pattern.compare(at, 2, "{}") == 0 && next < args.size()) {
            text += args.begin()[next++];
            at++;
        } else if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' &&
                   pattern[at + 1] >= '0' && pattern[at + 1] <= '9' &&
                   static_cast<size_t>(pattern[at + 1] - '0') < args.size()) {
            text += args.begin()[pattern[at + 1] - '0'];
            at += 2;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

namespace {

// ---- Words -----------------------------------------------------------------


std::string number(size_t n)
{
    return std::to_string(n);
}

std::string hex(unsigned value, int digits)
{
    static const char digit[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; i--) {
        text[static_cast<size_t>(i)] = digit[value & 0xF];
        value >>= 4;
    }
    return text;
}

std::string note(const std::string& words)
{
    return "⟨" + words + "⟩";
}

// ---- UTF-8 -----------------------------------------------------------------

// One character of a text, or one byte that is not part of valid UTF-8.
struct Unit {
    size_t at = 0;
    size_t size = 1;
    char32_t code = 0;
    bool valid = true;

    bool is(char32_t c) const { return valid && code == c; }
};

Unit unit_at(std::string_view s, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(s[at]);
    Unit unit{at, 1, lead, true};
    if (lead < 0x80) {
        return unit;
    }
    size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (size == 0 || at + size > s.size()) {
        unit.valid = false;
        return unit;
    }
    for (size_t k = 1; k < size; k++) {
        unsigned char next = static_cast<unsigned char>(s[at + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            unit.valid = false;
            return unit;
        }
        code = (code << 6) | (next & 0x3F);
    }
    unit.size = size;
    unit.code = code;
    return unit;
}

std::vector<Unit> units(std::string_view s)
{
    std::vector<Unit> all;
    for (size_t at = 0; at < s.size(); at += all.back().size) {
        all.push_back(unit_at(s, at));
    }
    return all;
}

// Columns a character takes in a terminal: two for East Asian wide and
// full-width characters, none for combining marks, one for the rest
// (ambiguous ones included, as most terminals show them today).
int width(char32_t c)
{
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A) {
        return 0;
    }
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
        (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD)) {
        return 2;
    }
    return 1;
}

}  // namespace

size_t display_width(std::string_view s)
{
    size_t columns = 0;
    for (const Unit& unit : units(s)) {
        columns += static_cast<size_t>(unit.valid ? width(unit.code) : 1);
    }
    return columns;
}

namespace {

std::string pad(const std::string& s, size_t columns)
{
    size_t have = display_width(s);
    return have >= columns ? s : s + std::string(columns - have, ' ');
}

std::string pad_left(const std::string& s, size_t columns)
{
    return s.size() >= columns ? s : std::string(columns - s.size(), ' ') + s;
}

// The half-width character whose full-width form C is, or 0.
char32_t half_width_of(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return c - 0xFEE0;
    }
    return c == 0x3000 ? U' ' : 0;
}

bool width_pair(const Unit& full, const Unit& half)
{
    return full.valid && half.valid && half_width_of(full.code) != 0 &&
           half_width_of(full.code) == half.code;
}

// ---- Showing characters ----------------------------------------------------

// Characters that show as nothing or as a blank, and the symbols this file
// uses itself: shown by their code so that nothing stays hidden or is
// mistaken for a symbol.
bool hidden(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0xA0 || c == 0xAD ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0xFEFF || c == 0x21B5 ||
           c == 0x240D || c == 0x21E5 || c == 0x2423 || c == 0x25A1 ||
           c == 0x27E8 || c == 0x27E9;
}

std::string bytes_of(std::string_view s, const Unit& unit)
{
    return std::string(s.substr(unit.at, unit.size));
}

// A character that would upset a terminal or hide: shown by its code.
std::string escaped(std::string_view s, const Unit& unit)
{
    if (!unit.valid) {
        return note(std::string("0x") + hex(static_cast<unsigned char>(s[unit.at]), 2));
    }
    if (unit.code < 0x20 || unit.code == 0x7F) {
        return note(std::string("0x") + hex(unit.code, 2));
    }
    return note(std::string("U+") + hex(unit.code, 4));
}

// How a character is shown where every character must be seen.
std::string shown(std::string_view s, const Unit& unit)
{
    if (unit.is('\n')) {
        return "↵";
    }
    if (unit.is('\r')) {
        return "␍";
    }
    if (unit.is('\t')) {
        return "⇥";
    }
    if (unit.is(0x3000)) {
        return "□";
    }
    if (!unit.valid || unit.code < 0x20 || unit.code == 0x7F || hidden(unit.code)) {
        return escaped(s, unit);
    }
    return bytes_of(s, unit);
}

// How a character is shown in a line that is the same in both texts: as it
// is, unless it would upset the terminal.
std::string plain(std::string_view s, const Unit& unit)
{
    if (unit.is('\t') || unit.is('\n')) {
        return bytes_of(s, unit);
    }
    if (unit.is('\r')) {
        return "␍";
    }
    if (!unit.valid || unit.code < 0x20 || unit.code == 0x7F ||
        (unit.code >= 0x80 && unit.code <= 0x9F)) {
        return escaped(s, unit);
    }
    return bytes_of(s, unit);
}

bool blank(const Unit& unit)
{
    return unit.is(' ') || unit.is('\t') || unit.is(0x3000);
}

// ---- Lines -----------------------------------------------------------------

// A line made visible, one piece per character, with NOTES after the
// characters they belong to.
std::vector<std::string> visible_pieces(std::string_view line, Language language,
                                        const std::map<size_t, std::string>& notes = {})
{
    std::vector<Unit> all = units(line);
    bool newline = !all.empty() && all.back().is('\n');
    size_t content = all.size() - (newline ? 1 : 0);
    if (content > 0 && all[content - 1].is('\r')) {
        content--;
    }
    size_t trailing = content;
    while (trailing > 0 && all[trailing - 1].is(' ')) {
        trailing--;
    }
    std::vector<std::string> pieces;
    for (size_t i = 0; i < all.size(); i++) {
        std::string piece = i >= trailing && i < content ? "␣" : shown(line, all[i]);
        auto found = notes.find(i);
        if (found != notes.end()) {
            piece += found->second;
        }
        pieces.push_back(piece);
    }
    if (!newline) {
        pieces.push_back(note(say(language, "改行なし", "no newline")));
    }
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces, size_t count = SIZE_MAX)
{
    std::string text;
    for (size_t i = 0; i < pieces.size() && i < count; i++) {
        text += pieces[i];
    }
    return text;
}

// A line longer than this many characters is shown in part.
const size_t long_line = 120;

std::string cut_note(Language language)
{
    return note(say(language, "省略", "cut"));
}

std::string plain_line(std::string_view line, Language language)
{
    std::string text;
    std::vector<Unit> all = units(line);
    for (size_t i = 0; i < all.size() && i < long_line; i++) {
        if (!all[i].is('\n')) {
            text += plain(line, all[i]);
        }
    }
    return all.size() > long_line + 1 ? text + cut_note(language) : text;
}

// PIECES of a long line cut to the part around COLUMN; COLUMN becomes the
// place of that character among the pieces left.
void cut_around(std::vector<std::string>& pieces, size_t& column, Language language)
{
    if (pieces.size() <= long_line) {
        return;
    }
    const size_t before = 40;
    size_t first = column > before ? column - before : 0;
    size_t last = std::min(pieces.size(), first + long_line);
    std::vector<std::string> part(pieces.begin() + static_cast<long>(first),
                                  pieces.begin() + static_cast<long>(last));
    if (last < pieces.size()) {
        part.push_back(cut_note(language));
    }
    if (first > 0) {
        part.insert(part.begin(), cut_note(language));
        column = column - first + 1;
    }
    pieces = part;
}

// ---- Describing a piece of text in words ------------------------------------

std::string quoted(const std::string& text, Language language)
{
    return say(language, "「{}」", "\"{}\"", {text});
}

// The name of a character that cannot stand between quotes, or "".
std::string name_of(std::string_view s, const Unit& unit, Language language)
{
    if (!unit.valid) {
        return say(language, "UTF-8ではないバイト0x{}", "the non-UTF-8 byte 0x{}",
                   {hex(static_cast<unsigned char>(s[unit.at]), 2)});
    }
    switch (unit.code) {
    case ' ':
        return say(language, "半角スペース", "space");
    case '\n':
        return say(language, "改行", "newline");
    case '\r':
        return say(language, "CR（␍）", "CR (␍)");
    case '\t':
        return say(language, "タブ", "tab");
    case 0x3000:
        return say(language, "全角スペース", "full-width space");
    default:
        break;
    }
    if (unit.code < 0x20 || unit.code == 0x7F) {
        return say(language, "制御文字0x{}", "control character 0x{}", {hex(unit.code, 2)});
    }
    if (hidden(unit.code)) {
        return say(language, "見えない文字U+{}", "invisible character U+{}",
                   {hex(unit.code, 4)});
    }
    return "";
}

// A piece of text in words: a name for one special character or for a run
// of the same blank, the characters between quotes otherwise (shortened).
std::string describe(std::string_view piece, Language language)
{
    std::vector<Unit> all = units(piece);
    if (all.empty()) {
        return quoted("", language);
    }
    std::string name = name_of(piece, all[0], language);
    if (all.size() == 1 && !name.empty()) {
        return name;
    }
    bool same = std::all_of(all.begin(), all.end(), [&](const Unit& u) {
        return u.valid && u.code == all[0].code;
    });
    if (same && (blank(all[0]) || all[0].is('\n'))) {
        return say(language, "{1}{0}個", "{0} {1}s", {number(all.size()), name});
    }
    std::string text;
    const size_t longest = 20;
    for (size_t i = 0; i < all.size() && i < longest; i++) {
        text += shown(piece, all[i]);
    }
    if (all.size() > longest) {
        text += "…";
    }
    return quoted(text, language);
}

// A line in words, without its newline; an empty line is a blank line.
std::string describe_line(std::string_view line, Language language)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    return line.empty() ? say(language, "空行", "blank line") : describe(line, language);
}

size_t count_lines(std::string_view s)
{
    return lines_of(s).size();
}

// ---- Finding the first difference -------------------------------------------

struct Found {
    Difference difference;
    size_t line = 0;        // 0-based line of both texts shown as the differing pair
    size_t column = 0;      // 0-based character of that line under the marker
};

bool line_end_at(std::string_view s, size_t at)
{
    return at == s.size() || s[at] == '\n' || s.compare(at, 2, "\r\n") == 0;
}

// Where the run of blanks (spaces, tabs, full-width spaces) from AT ends,
// if it reaches the end of its line; else AT.
size_t trailing_blanks(std::string_view s, size_t at)
{
    size_t end = at;
    while (end < s.size() && blank(unit_at(s, end))) {
        end += unit_at(s, end).size;
    }
    return end > at && line_end_at(s, end) ? end : at;
}

// From AT to the end of its line, the newline included.
std::string_view rest_of_line(std::string_view s, size_t at)
{
    size_t end = s.find('\n', at);
    return s.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at + 1);
}

// The rest of the line from AT without its newline, or the newline alone.
std::string_view next_words(std::string_view s, size_t at)
{
    std::string_view rest = rest_of_line(s, at);
    return rest.size() > 1 && rest.back() == '\n' ? rest.substr(0, rest.size() - 1) : rest;
}

// Position after skipping COUNT characters from AT, or npos past the end.
size_t skip(std::string_view s, size_t at, size_t count)
{
    for (; count > 0; count--) {
        if (at >= s.size()) {
            return std::string_view::npos;
        }
        at += unit_at(s, at).size;
    }
    return at;
}

std::string blanks_in_words(std::string_view run, Language language)
{
    std::vector<Unit> all = units(run);
    bool same = std::all_of(all.begin(), all.end(),
                            [&](const Unit& u) { return u.code == all[0].code; });
    if (same) {
        return describe(run, language);
    }
    return say(language, "空白{}文字（スペースやタブ）", "{} blanks (spaces and tabs)",
               {number(all.size())});
}

// The words for the first difference where the actual text ends at AT.
std::string ends_early(std::string_view e, std::string_view a, size_t at, Language language)
{
    std::string_view rest = e.substr(at);
    if (rest.find_first_not_of('\n') == std::string_view::npos) {
        return rest.size() == 1
                   ? say(language, "最後の改行がありません", "missing newline at the end")
                   : say(language, "最後の改行が{}個足りません",
                         "missing {} newlines at the end", {number(rest.size())});
    }
    size_t run = trailing_blanks(e, at);
    if (run > at && e.find_first_not_of("\r\n", run) == std::string_view::npos) {
        return say(language, "行末の{}がありません", "missing {} at the end of the line",
                   {blanks_in_words(e.substr(at, run - at), language)});
    }
    std::string words = describe(next_words(e, at), language);
    size_t lines = count_lines(rest);
    if (a.empty()) {
        return lines == 1 ? say(language, "出力がありません（{}のはずです）",
                                "no output (expected {})", {words})
                          : say(language, "出力がありません（{}から{}行のはずです）",
                                "no output (expected {1} lines from {0})",
                                {words, number(lines)});
    }
    return lines == 1
               ? say(language, "ここで出力が終わっています（このあとの{}がありません）",
                     "the output ends here (missing {})", {words})
               : say(language, "ここで出力が終わっています（このあとの{}から{}行がありません）",
                     "the output ends here (the {1} lines from {0} are missing)",
                     {words, number(lines)});
}

// The words for the first difference where the expected text ends at AT.
std::string goes_on(std::string_view e, std::string_view a, size_t at, Language language)
{
    std::string_view rest = a.substr(at);
    if (rest.find_first_not_of('\n') == std::string_view::npos) {
        size_t n = rest.size();
        bool mid_line = at > 0 && e[at - 1] != '\n';
        if (mid_line) {
            return n == 1 ? say(language, "最後に余分な改行があります",
                                "extra newline at the end")
                          : say(language, "最後に余分な改行と空行{}行があります",
                                "{1} extra newlines at the end", {number(n - 1), number(n)});
        }
        return n == 1 ? say(language, "最後に余分な空行があります",
                            "extra blank line at the end")
                      : say(language, "最後に余分な空行が{}行あります",
                            "{} extra blank lines at the end", {number(n)});
    }
    size_t run = trailing_blanks(a, at);
    if (run > at && a.find_first_not_of("\r\n", run) == std::string_view::npos) {
        return say(language, "行末に余分な{}があります", "extra {} at the end of the line",
                   {blanks_in_words(a.substr(at, run - at), language)});
    }
    std::string words = describe(next_words(a, at), language);
    size_t lines = count_lines(rest);
    if (e.empty()) {
        return lines == 1 ? say(language, "何も出力しないはずですが、{}があります",
                                "nothing should be printed, but there is {}", {words})
                          : say(language, "何も出力しないはずですが、{}から{}行があります",
                                "nothing should be printed, but there are {1} lines from {0}",
                                {words, number(lines)});
    }
    return lines == 1
               ? say(language, "出力が長すぎます（このあとの{}は余分です）",
                     "the output goes on too long ({} is extra)", {words})
               : say(language, "出力が長すぎます（このあとの{}から{}行は余分です）",
                     "the output goes on too long (the {1} lines from {0} are extra)",
                     {words, number(lines)});
}

// The words for what differs at byte AT, the start of a character in both
// texts, in LINE (0-based).  WHOLE_LINE is set when a whole line is missing
// or extra.
std::string what_differs(std::string_view e, std::string_view a, size_t at, size_t line,
                         Language language, bool& whole_line)
{
    whole_line = false;
    if (at == a.size()) {
        return ends_early(e, a, at, language);
    }
    if (at == e.size()) {
        return goes_on(e, a, at, language);
    }

    Unit ue = unit_at(e, at);
    Unit ua = unit_at(a, at);

    if (a.compare(at, 2, "\r\n") == 0 && ue.is('\n')) {
        return say(language, "改行がCR+LF（␍↵）になっています（正しくはLF（↵）だけ）",
                   "the line ends with CR LF (␍↵) instead of LF (↵) alone");
    }
    if (e.compare(at, 2, "\r\n") == 0 && ua.is('\n')) {
        return say(language, "改行がCR+LF（␍↵）ではなくLF（↵）だけになっています",
                   "the line ends with LF (↵) alone instead of CR LF (␍↵)");
    }

    size_t run = trailing_blanks(a, at);
    if (run > at && line_end_at(e, at)) {
        return say(language, "行末に余分な{}があります", "extra {} at the end of the line",
                   {blanks_in_words(a.substr(at, run - at), language)});
    }
    run = trailing_blanks(e, at);
    if (run > at && line_end_at(a, at)) {
        return say(language, "行末の{}がありません", "missing {} at the end of the line",
                   {blanks_in_words(e.substr(at, run - at), language)});
    }

    if (width_pair(ue, ua) || width_pair(ua, ue)) {
        bool full = width_pair(ue, ua);
        std::string full_text = bytes_of(full ? e : a, full ? ue : ua);
        std::string half_text = bytes_of(full ? a : e, full ? ua : ue);
        if (half_text == " ") {
            return full ? say(language, "全角スペースではなく半角スペースがあります",
                              "half-width space instead of full-width space")
                        : say(language, "半角スペースではなく全角スペースがあります",
                              "full-width space instead of half-width space");
        }
        return full ? say(language, "全角の「{}」ではなく半角の「{}」があります",
                          "half-width \"{1}\" instead of full-width \"{0}\"",
                          {full_text, half_text})
                    : say(language, "半角の「{}」ではなく全角の「{}」があります",
                          "full-width \"{1}\" instead of half-width \"{0}\"",
                          {half_text, full_text});
    }

    if (!ua.valid && ue.valid) {
        return say(language,
                   "UTF-8ではないバイト（0x{}）があります。ソースファイルをUTF-8で保存してください",
                   "the byte 0x{} is not UTF-8: save the source file as UTF-8",
                   {hex(static_cast<unsigned char>(a[at]), 2)});
    }

    // A whole line missing or extra: the lines after it match again.
    std::vector<std::string_view> le = lines_of(e);
    std::vector<std::string_view> la = lines_of(a);
    auto lines_match = [](const std::vector<std::string_view>& x, size_t i,
                          const std::vector<std::string_view>& y, size_t j) {
        return i < x.size() && j < y.size() && x[i] == y[j] &&
               (i + 1 >= x.size() || j + 1 >= y.size() || x[i + 1] == y[j + 1]);
    };
    for (size_t k = 1; k <= 3; k++) {
        if (lines_match(le, line + k, la, line)) {
            whole_line = true;
            return k == 1 ? (le[line] == "\n" ? say(language, "空行がありません",
                                                    "missing blank line")
                                              : say(language, "{}の行がありません",
                                                    "missing line {}",
                                                    {describe_line(le[line], language)}))
                          : say(language, "ここに{}行足りません（{}の行から）",
                                "missing {} lines here (from {})",
                                {number(k), describe_line(le[line], language)});
        }
        if (lines_match(la, line + k, le, line)) {
            whole_line = true;
            return k == 1 ? (la[line] == "\n" ? say(language, "余分な空行があります",
                                                    "extra blank line")
                                              : say(language, "余分な行{}があります",
                                                    "extra line {}",
                                                    {describe_line(la[line], language)}))
                          : say(language, "余分な行が{}行あります（{}の行から）",
                                "{} extra lines (from {})",
                                {number(k), describe_line(la[line], language)});
        }
    }

    // A line broken too early, or two lines run together: what follows the
    // newline on one side goes on the line of the other.
    auto goes_on_after_newline = [at](std::string_view with, std::string_view without) {
        std::string_view next = rest_of_line(with, at + 1);
        if (!next.empty() && next.back() == '\n') {
            next.remove_suffix(1);
        }
        return !next.empty() && without.substr(at, next.size()) == next;
    };
    if (ua.is('\n') && goes_on_after_newline(a, e)) {
        return say(language, "余分な改行があります", "extra newline");
    }
    if (ue.is('\n') && goes_on_after_newline(e, a)) {
        return say(language, "改行がありません", "missing newline");
    }

    // Characters missing or extra: the rest of the line matches again.
    const size_t most = 100;
    size_t longest = std::min(
        most, std::max(units(rest_of_line(e, at)).size(), units(rest_of_line(a, at)).size()));
    for (size_t k = 1; k <= longest; k++) {
        size_t after = skip(e, at, k);
        if (after != std::string_view::npos && rest_of_line(e, after) == rest_of_line(a, at)) {
            return say(language, "{}がありません", "missing {}",
                       {describe(e.substr(at, after - at), language)});
        }
        after = skip(a, at, k);
        if (after != std::string_view::npos && rest_of_line(a, after) == rest_of_line(e, at)) {
            return say(language, "余分な{}があります", "extra {}",
                       {describe(a.substr(at, after - at), language)});
        }
    }

    return say(language, "{}ではなく{}があります", "{1} instead of {0}",
               {describe(bytes_of(e, ue), language), describe(bytes_of(a, ua), language)});
}

Found locate(std::string_view e, std::string_view a, Language language)
{
    Found found;
    if (e == a) {
        return found;
    }
    size_t first = static_cast<size_t>(
        std::mismatch(e.begin(), e.end(), a.begin(), a.end()).first - e.begin());
    size_t start = first == 0 ? std::string_view::npos : e.rfind('\n', first - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    size_t line = static_cast<size_t>(std::count(e.begin(), e.begin() + static_cast<long>(start), '\n'));

    // Back to the start of the character that holds the first differing
    // byte, the same character in both texts.
    size_t at = start;
    size_t column = 0;
    while (at < first) {
        Unit ue = unit_at(e, at);
        Unit ua = unit_at(a, at);
        if (ue.size != ua.size || at + ue.size > first) {
            break;
        }
        at += ue.size;
        column++;
    }

    bool whole_line = false;
    found.difference.what = what_differs(e, a, at, line, language, whole_line);
    found.difference.same = false;
    found.line = line;
    found.column = whole_line ? 0 : column;
    found.difference.line = static_cast<int>(line + 1);
    found.difference.column = static_cast<int>(found.column + 1);
    return found;
}

// Notes for the two differing lines: after each character that stands in
// full width where the other line has it in half width, or the reverse.
void width_notes(std::string_view e, std::string_view a, size_t column, Language language,
                 std::map<size_t, std::string>& notes_e, std::map<size_t, std::string>& notes_a)
{
    std::vector<Unit> ue = units(e);
    std::vector<Unit> ua = units(a);
    auto mark = [&](size_t i, size_t j) {
        if (i < ue.size() && j < ua.size() && (width_pair(ue[i], ua[j]) || width_pair(ua[j], ue[i]))) {
            bool full = width_pair(ue[i], ua[j]);
            std::string wide = note(say(language, "全角", "full-width"));
            std::string narrow = note(say(language, "半角", "half-width"));
            notes_e[i] = full ? wide : narrow;
            notes_a[j] = full ? narrow : wide;
        }
    };
    if (ue.size() == ua.size()) {
        for (size_t i = column; i < ue.size(); i++) {
            mark(i, i);
        }
    } else {
        mark(column, column);
    }
}

}  // namespace

Difference first_difference(const std::string& expected, const std::string& actual,
                            Language language)
{
    return locate(expected, actual, language).difference;
}

std::string visible(const std::string& text, Language language)
{
    if (text.empty()) {
        return note(say(language, "空", "empty")) + "\n";
    }
    std::string shown_text;
    for (std::string_view line : lines_of(text)) {
        shown_text += joined(visible_pieces(line, language)) + "\n";
    }
    return shown_text;
}

std::string legend(const std::string& shown_text, Language language)
{
    struct Symbol {
        const char* symbol;
        const char* japanese;
        const char* english;
    };
    static const Symbol symbols[] = {
        {"↵", "↵ 改行", "↵ newline"},
        {"␍", "␍ CR（復帰）", "␍ carriage return (CR)"},
        {"⇥", "⇥ タブ", "⇥ tab"},
        {"␣", "␣ 行末の半角スペース", "␣ space at the end of a line"},
        {"□", "□ 全角スペース", "□ full-width space"},
        {"⟨", "⟨…⟩ 説明（出力の文字ではありません）", "⟨…⟩ a note, not part of the text"},
    };
    std::string used;
    for (const Symbol& s : symbols) {
        if (shown_text.find(s.symbol) != std::string::npos) {
            used += (used.empty() ? "" : say(language, "、", ", ")) +
                    say(language, s.japanese, s.english);
        }
    }
    return used.empty() ? "" : say(language, "記号: {}\n", "Symbols: {}\n", {used});
}

std::string show_text_difference(const std::string& expected, const std::string& actual,
                                 Language language)
{
    Found found = locate(expected, actual, language);
    if (found.difference.same) {
        return "";
    }
    std::vector<std::string_view> le = lines_of(expected);
    std::vector<std::string_view> la = lines_of(actual);
    const size_t context = 2;
    size_t line = found.line;
    size_t first = line > context ? line - context : 0;
    size_t last = std::min(line + context, std::max(le.size(), la.size()));

    std::string label_e = say(language, "期待", "expected");
    std::string label_a = say(language, "実際", "actual");
    size_t label_width = std::max(display_width(label_e), display_width(label_a));
    size_t number_width = number(last + 1).size();
    auto row = [&](const std::string& label, size_t index, const std::string& content) {
        std::string start = pad(label, label_width) + " " +
                            pad_left(index == SIZE_MAX ? "" : number(index + 1), number_width) + " |";
        return start + (content.empty() ? "" : " " + content) + "\n";
    };

    std::string block = say(language, "{}行目の{}文字目: {}\n", "Line {}, character {}: {}\n",
                            {number(found.line + 1), number(found.column + 1),
                             found.difference.what});
    if (first > 0) {
        block += say(language, "（前の{}行は省略）\n", "({} lines before not shown)\n",
                     {number(first)});
    }
    for (size_t i = first; i < line; i++) {
        block += row("", i, plain_line(le[i], language));
    }

    std::map<size_t, std::string> notes_e;
    std::map<size_t, std::string> notes_a;
    if (line < le.size() && line < la.size()) {
        width_notes(le[line], la[line], found.column, language, notes_e, notes_a);
    }
    std::string end = note(say(language, "終わり", "end"));
    std::vector<std::string> pieces_e =
        line < le.size() ? visible_pieces(le[line], language, notes_e) : std::vector{end};
    std::vector<std::string> pieces_a =
        line < la.size() ? visible_pieces(la[line], language, notes_a) : std::vector{end};
    size_t column_e = found.column;
    size_t column_a = found.column;
    cut_around(pieces_e, column_e, language);
    cut_around(pieces_a, column_a, language);
    block += row(label_e, line, joined(pieces_e));
    block += row(label_a, line, joined(pieces_a));
    size_t under = line < la.size() ? display_width(joined(pieces_a, column_a))
                                    : display_width(joined(pieces_e, column_e));
    block += row("", SIZE_MAX, std::string(under, ' ') + "^");

    for (size_t i = line + 1; i <= last; i++) {
        bool in_e = i < le.size();
        bool in_a = i < la.size();
        if (in_e && in_a && le[i] == la[i]) {
            block += row("", i, plain_line(le[i], language));
            continue;
        }
        size_t start = 0;
        if (in_e) {
            std::vector<std::string> pieces = visible_pieces(le[i], language);
            cut_around(pieces, start, language);
            block += row(label_e, i, joined(pieces));
        }
        if (in_a) {
            std::vector<std::string> pieces = visible_pieces(la[i], language);
            cut_around(pieces, start, language);
            block += row(label_a, i, joined(pieces));
        }
    }
    size_t more_e = le.size() > last + 1 ? le.size() - last - 1 : 0;
    size_t more_a = la.size() > last + 1 ? la.size() - last - 1 : 0;
    if (more_e == more_a && more_e > 0) {
        block += say(language, "（あと{}行は省略）\n", "({} more lines not shown)\n",
                     {number(more_e)});
    } else if (more_e != more_a) {
        block += say(language, "（あと期待{}行、実際{}行は省略）\n",
                     "({} more expected and {} more actual lines not shown)\n",
                     {number(more_e), number(more_a)});
    }
    return block + legend(block, language);
}

// ---- Raw-byte files ---------------------------------------------------------

namespace {

std::string ordinal(size_t n)
{
    size_t tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1           ? "st"
                         : n % 10 == 2           ? "nd"
                         : n % 10 == 3           ? "rd"
                                                 : "th";
    return number(n) + suffix;
}

uint64_t little_endian(std::string_view bytes)
{
    uint64_t value = 0;
    for (size_t i = bytes.size(); i > 0; i--) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i - 1]);
    }
    return value;
}

// The value of a field whose bytes are BYTES, in words.
std::string value_of(std::string_view bytes, Type type, Language language)
{
    switch (type) {
    case Type::int32:
        if (bytes.size() == 4) {
            return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(little_endian(bytes))));
        }
        break;
    case Type::float64:
        if (bytes.size() == 8) {
            char text[32];
            double value = std::bit_cast<double>(little_endian(bytes));
            auto done = std::to_chars(text, text + sizeof text, value);
            return std::string(text, done.ptr);
        }
        break;
    case Type::boolean:
        if (bytes.size() == 1) {
            return std::to_string(static_cast<unsigned char>(bytes[0]));
        }
        break;
    case Type::text:
        return describe(bytes.substr(0, bytes.find('\0')), language);
    case Type::bytes:
        break;
    }
    std::string text;
    for (size_t i = 0; i < bytes.size() && i < 8; i++) {
        text += i == 0 ? "" : " ";
        text += hex(static_cast<unsigned char>(bytes[i]), 2);
    }
    return text + (bytes.size() > 8 ? " …" : "");
}

// Which record and field byte AT falls in, with both values, in words.
std::string where_in_record(std::string_view e, std::string_view a, size_t at,
                            const Layout& layout, Language language)
{
    size_t index = at / layout.record_size;
    size_t start = index * layout.record_size;
    size_t offset = at - start;
    const Field* field = nullptr;
    size_t gap_start = 0;
    size_t gap_end = layout.record_size;
    for (const Field& f : layout.fields) {
        if (offset >= f.offset && offset < f.offset + f.size) {
            field = &f;
        } else if (f.offset + f.size <= offset) {
            gap_start = std::max(gap_start, f.offset + f.size);
        } else if (f.offset > offset) {
            gap_end = std::min(gap_end, f.offset);
        }
    }
    std::string record = layout.record;
    if (field == nullptr) {
        return say(language, "{}件目の {} の詰め物のバイト（位置{}〜{}）: 読む側は使いません\n",
                   "padding of the {} {} (bytes {}-{}): no reader uses it\n",
                   {language == Language::japanese ? number(index + 1) : ordinal(index + 1),
                    record, number(start + gap_start), number(start + gap_end - 1)});
    }
    size_t from = start + field->offset;
    size_t to = from + field->size;
    std::string range = number(from) + say(language, "〜", "-") + number(to - 1);
    std::string cut = say(language, "（足りません）", "(cut short)");
    std::string value_e = to <= e.size() ? value_of(e.substr(from, field->size), field->type, language) : cut;
    std::string value_a = to <= a.size() ? value_of(a.substr(from, field->size), field->type, language) : cut;
    std::string place =
        layout.fields.size() == 1 && field->offset == 0 && field->size == layout.record_size
            ? say(language, "{} の配列の要素[{}]（位置{}）", "element [{1}] of the {0} array (bytes {2})",
                  {record, number(index), range})
            : say(language, "{}件目の {} の {}（位置{}）", "{2} of the {0} {1} (bytes {3})",
                  {language == Language::japanese ? number(index + 1) : ordinal(index + 1),
                   record, field->name, range});
    if (field->type == Type::text && value_e == value_a) {
        return say(language,
                   "{}: 文字列はどちらも{}で、違いは終わりの0のバイトより後です（読む側は使いません）\n",
                   "{}: both strings are {}; the difference is after the ending zero byte (no reader uses it)\n",
                   {place, value_e});
    }
    return say(language, "{}: 期待 {}、実際 {}\n", "{}: expected {}, actual {}\n",
               {place, value_e, value_a});
}

}  // namespace

std::string show_bytes_difference(const std::string& expected, const std::string& actual,
                                  const Layout& layout, Language language)
{
    if (expected == actual) {
        return "";
    }
    size_t at = static_cast<size_t>(
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end()).first -
        expected.begin());
    auto byte = [](const std::string& s, size_t i) {
        return hex(static_cast<unsigned char>(s[i]), 2);
    };

    std::string block;
    if (at < expected.size() && at < actual.size()) {
        block += say(language, "位置{}のバイトが違います: 期待 0x{}、実際 0x{}（位置は先頭を0として数えます）\n",
                     "Byte {} differs: expected 0x{}, actual 0x{} (bytes count from 0)\n",
                     {number(at), byte(expected, at), byte(actual, at)});
    } else if (at == actual.size()) {
        block += say(language, "実際のファイルは位置{}で終わっています（あと{}バイト足りません）\n",
                     "The actual file ends at byte {} ({} bytes short)\n",
                     {number(at), number(expected.size() - at)});
    } else {
        block += say(language, "位置{}で終わるはずのファイルが、あと{}バイト続いています\n",
                     "The file should end at byte {} but {} more bytes follow\n",
                     {number(at), number(actual.size() - at)});
    }
    if (expected.size() != actual.size()) {
        block += say(language, "大きさ: 期待 {}バイト、実際 {}バイト\n",
                     "Size: expected {} bytes, actual {} bytes\n",
                     {number(expected.size()), number(actual.size())});
    }
    if (layout.record_size > 0 && at < expected.size()) {
        block += where_in_record(expected, actual, at, layout, language);
    }

    const size_t before = 8;
    const size_t shown_bytes = 16;
    size_t first = at > before ? at - before : 0;
    size_t last = std::min(first + shown_bytes, std::max(expected.size(), actual.size()));
    std::string label_e = say(language, "期待", "expected");
    std::string label_a = say(language, "実際", "actual");
    size_t label_width = std::max(display_width(label_e), display_width(label_a));
    size_t number_width = number(first).size();
    bool past_end = false;
    auto row = [&](const std::string& label, const std::string& s) {
        std::string text = pad(label, label_width) + " " + pad_left(number(first), number_width) + " |";
        for (size_t i = first; i < last; i++) {
            text += ' ';
            text += i < s.size() ? byte(s, i) : "--";
            past_end = past_end || i >= s.size();
        }
        return text + "\n";
    };
    block += row(label_e, expected);
    block += row(label_a, actual);
    block += std::string(label_width + 1 + number_width + 2 + 3 * (at - first), ' ') + " ^^\n";
    if (past_end) {
        block += say(language, "-- はファイルの終わりより後です\n", "-- is past the end of the file\n");
    }
    return block;
}

Layout layout_for(const std::string& file_name, size_t size)
{
    std::string name = file_name.substr(file_name.find_last_of("/\\") == std::string::npos
                                            ? 0
                                            : file_name.find_last_of("/\\") + 1);
    if (name == "person.dat") {
        return {"person", 120,
                {{"name", 0, 100, Type::text},
                 {"age", 100, 4, Type::int32},
                 {"height", 104, 8, Type::float64},
                 {"weight", 112, 8, Type::float64}}};
    }
    if (name == "book.dat" || name == "bookarray.dat") {
        return {"book", 212,
                {{"title", 0, 100, Type::text},
                 {"author", 100, 100, Type::text},
                 {"year", 200, 4, Type::int32},
                 {"price", 204, 4, Type::int32},
                 {"ebook", 208, 1, Type::boolean}}};
    }
    if (name == "array.dat" && size == 36) {
        return {"int", 4, {{"int", 0, 4, Type::int32}}};
    }
    if (name == "array.dat" && size == 40) {
        return {"double", 8, {{"double", 0, 8, Type::float64}}};
    }
    return {};
}

std::vector<std::string_view> lines_of(std::string_view s)
{
    std::vector<std::string_view> lines;
    size_t from = 0;
    while (from < s.size()) {
        size_t end = s.find('\n', from);
        end = end == std::string_view::npos ? s.size() : end + 1;
        lines.push_back(s.substr(from, end - from));
        from = end;
    }
    return lines;
}

}  // namespace check
