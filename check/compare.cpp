/*
 * Compares the expected output with a learner's program's output and describes the first
 * difference, both in words and as a marked-up excerpt. Text is split into UTF-8 units, where an
 * invalid byte becomes a one-byte unit, and the width, escaping and describing helpers all work on
 * those units. locate finds the first differing byte and backs up to a character start that both
 * texts share. what_differs then tries a fixed list of explanations, most specific first, and
 * falls back to one character against another. show_text_difference prints nearby lines with the
 * differing pair marked by a caret, and show_bytes_difference does the same in hex, naming the
 * record field when a Layout is known.
 */
#include "compare.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>

namespace check {

namespace {

// ---- Words -----------------------------------------------------------------

std::string number(size_t n)
{
    return std::to_string(n);
}

// Writes the low DIGITS hex digits of VALUE, most significant first, padded with zeros; any higher
// digits are dropped. For example, hex(0x1F3, 2) gives "F3".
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

// Everything the checker adds to a line is wrapped in these brackets, which is how legend finds
// every note by its opening bracket.
std::string note(const std::string& words)
{
    return "⟨" + words + "⟩";
}

// ---- UTF-8 -----------------------------------------------------------------

// One character of a text, or one byte that is not part of valid UTF-8.
struct Unit {
    // Byte offset of the unit in the text it came from; bytes_of and escaped read the original
    // bytes back through it.
    size_t at = 0;
    // Bytes the unit spans: 1 for ASCII and for any invalid byte, so a scan never skips more than
    // the one bad byte.
    size_t size = 1;
    // The code point when valid; for an invalid unit it keeps the lead byte's value, as unit_at
    // sets it.
    char32_t code = 0;
    bool valid = true;

    // Compares only valid units, so an invalid byte never counts as the character whose number it
    // happens to hold.
    bool is(char32_t c) const { return valid && code == c; }
};

// Decodes one UTF-8 sequence starting at AT, which must be inside S. Overlong forms, surrogates
// and code points above U+10FFFF are rejected through the allowed lead-byte ranges and the
// narrowed range for the second byte.
Unit unit_at(std::string_view s, size_t at)
{
    unsigned char lead = static_cast<unsigned char>(s[at]);
    Unit unit{at, 1, lead, true};
    // ASCII is a whole character by itself.
    if (lead < 0x80) {
        return unit;
    }
    size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    // Lead bytes 0x80 to 0xC1 and 0xF5 and above leave size at 0 and are refused below. 0xC0 and
    // 0xC1 could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
        // A second byte of at least 0xA0 after 0xE0 rules out overlong three-byte forms. A second
        // byte of at most 0x9F after 0xED rules out the surrogates U+D800 to U+DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
        // 0xF0 needs a second byte of at least 0x90 to avoid overlong forms, and 0xF4 allows at
        // most 0x8F, which keeps the result at or below U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // A sequence cut off by the end of the text marks only its lead byte invalid; the bytes after
    // it become units of their own.
    if (size == 0 || at + size > s.size()) {
        unit.valid = false;
        return unit;
    }
    for (size_t k = 1; k < size; k++) {
        unsigned char next = static_cast<unsigned char>(s[at + k]);
        // Only the first continuation byte uses the narrowed range; the rest accept 0x80 to 0xBF.
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            unit.valid = false;
            return unit;
        }
        // Each continuation byte adds six bits. For E3 81 82: 3, then 3<<6|1 = 0xC1, then
        // 0xC1<<6|2 = 0x3042.
        code = (code << 6) | (next & 0x3F);
    }
    unit.size = size;
    unit.code = code;
    return unit;
}

// Each step advances by the size of the unit just added, so the units cover every byte exactly
// once and in order. An empty text gives no units.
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
    // Combining marks take zero columns, so they add nothing to padding or to where the caret
    // goes.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A) {
        return 0;
    }
    // Only these ranges count two columns; every other code point counts one.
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

// Sums the columns of each unit, with an invalid byte counting one column. It is mostly applied to
// text already made visible, where symbols and notes are measured character by character.
size_t display_width(std::string_view s)
{
    size_t columns = 0;
    for (const Unit& unit : units(s)) {
        columns += static_cast<size_t>(unit.valid ? width(unit.code) : 1);
    }
    return columns;
}

namespace {

// Pads by display columns, so labels holding wide characters line up. pad_left counts bytes, which
// is enough because it is only given decimal numbers.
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
    // Full-width forms U+FF01 to U+FF5E sit at a fixed offset from ASCII: 0xFF21 - 0xFEE0 = 0x41.
    // The full-width space 0x3000 maps to an ordinary space.
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return c - 0xFEE0;
    }
    return c == 0x3000 ? U' ' : 0;
}

// True only when FULL is the full-width form of HALF. The order matters, so callers test both
// orders to catch either direction.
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
    // shown() sends these characters through escaped(). A learner's output that contains one of
    // this file's marker glyphs therefore appears as a U+ code and cannot be mistaken for a
    // marker. plain() lets most of them through unchanged.
    return (c >= 0x80 && c <= 0x9F) || c == 0xA0 || c == 0xAD ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0xFEFF || c == 0x21B5 ||
           c == 0x240D || c == 0x21E5 || c == 0x2423 || c == 0x25A1 ||
           c == 0x27E8 || c == 0x27E9;
}

// The original bytes of the unit, so an invalid byte is copied as it stands.
std::string bytes_of(std::string_view s, const Unit& unit)
{
    return std::string(s.substr(unit.at, unit.size));
}

// A character that would upset a terminal or hide: shown by its code.
std::string escaped(std::string_view s, const Unit& unit)
{
    // An invalid byte is shown as 0x plus its two hex digits, and C0 controls and DEL the same
    // way. Everything that reaches the U+ branch from shown() or plain() is below 0x10000, so four
    // digits hold it.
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
    // Newline, CR, tab and the full-width space get symbols that legend explains. They are tested
    // before the control-character check, since tab, CR and LF are below 0x20 and would otherwise
    // be escaped.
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
    // In a line that is the same in both texts, tabs and newlines stay raw. A CR is still
    // replaced, because a raw CR would send the cursor back and overwrite the line on screen.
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

// The three characters treated as blanks by the trailing-blank checks and by run naming.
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
    // Pieces match units one to one, so piece i is column i. A note is appended to its character's
    // piece instead of becoming a piece of its own, which keeps the columns stable for the caret.
    // Only the no-newline note, added last, is an extra piece.
    std::vector<Unit> all = units(line);
    bool newline = !all.empty() && all.back().is('\n');
    size_t content = all.size() - (newline ? 1 : 0);
    // A CR just before the final newline is left out of the content, so spaces before a CR LF
    // still count as trailing.
    if (content > 0 && all[content - 1].is('\r')) {
        content--;
    }
    size_t trailing = content;
    // Only spaces become the trailing-space symbol, not tabs. In "ab  \n" the units are a, b,
    // space, space, newline: content is 4, trailing is 2, and pieces 2 and 3 become the symbol.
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
    // The last line of a text without a final newline is marked so that this can be seen.
    if (!newline) {
        pieces.push_back(note(say(language, "visible-no-newline"_words)));
    }
    return pieces;
}

// With COUNT, only the first COUNT pieces are joined; differing_pair uses this to measure how far
// the caret must move.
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
    return note(say(language, "visible-cut"_words));
}

// Keeps at most long_line characters and drops the newline. The cut note appears only past
// long_line + 1 units, the extra one allowing for the newline, so a 120-character line ending in a
// newline is shown whole.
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
    // Lines of at most long_line pieces are left whole and COLUMN is unchanged.
    if (pieces.size() <= long_line) {
        return;
    }
    // Keeps up to 40 characters before COLUMN and a window of long_line pieces in all.
    const size_t before = 40;
    size_t first = column > before ? column - before : 0;
    size_t last = std::min(pieces.size(), first + long_line);
    std::vector<std::string> part(pieces.begin() + static_cast<long>(first),
                                  pieces.begin() + static_cast<long>(last));
    if (last < pieces.size()) {
        part.push_back(cut_note(language));
    }
    // For example, with 300 pieces and column 100: first is 60 and last is 180, notes go on both
    // sides, and column becomes 100 - 60 + 1 = 41. The +1 accounts for the leading note piece.
    if (first > 0) {
        part.insert(part.begin(), cut_note(language));
        column = column - first + 1;
    }
    pieces = part;
}

// ---- A piece of text as words to say ----------------------------------------

Phrase quoted(std::string text)
{
    return Phrase("quoted"_words, {std::move(text)});
}

// The name of a character that cannot stand between quotes, if it has one.
std::optional<Phrase> name_of(std::string_view s, const Unit& unit)
{
    // An invalid byte is named by its hex value; the blanks, newline and CR have names of their
    // own; controls get two digits and hidden characters four. Visible characters have no name, so
    // describe quotes them.
    if (!unit.valid) {
        return Phrase("name-non-utf8-byte"_words, {hex(static_cast<unsigned char>(s[unit.at]), 2)});
    }
    switch (unit.code) {
    case ' ':
        return Phrase("name-space"_words);
    case '\n':
        return Phrase("name-newline"_words);
    case '\r':
        return Phrase("name-cr"_words);
    case '\t':
        return Phrase("name-tab"_words);
    case 0x3000:
        return Phrase("name-full-width-space"_words);
    default:
        break;
    }
    if (unit.code < 0x20 || unit.code == 0x7F) {
        return Phrase("name-control-character"_words, {hex(unit.code, 2)});
    }
    if (hidden(unit.code)) {
        return Phrase("name-invisible-character"_words, {hex(unit.code, 4)});
    }
    return std::nullopt;
}

// A piece of text: a name for one special character or for a run of the
// same blank, the characters between quotes otherwise (shortened).
Phrase describe(std::string_view piece)
{
    std::vector<Unit> all = units(piece);
    if (all.empty()) {
        return quoted("");
    }
    std::optional<Phrase> name = name_of(piece, all[0]);
    // A single special character is given by its name alone.
    if (all.size() == 1 && name) {
        return *name;
    }
    bool same = std::all_of(all.begin(), all.end(), [&](const Unit& u) {
        return u.valid && u.code == all[0].code;
    });
    // Only runs of one blank or of newlines are phrased as runs. The first unit of such a run
    // always has a name, so *name holds a value; "   " becomes a run of 3 spaces.
    if (same && (blank(all[0]) || all[0].is('\n'))) {
        return Phrase("name-run"_words, {number(all.size()), *name});
    }
    std::string text;
    // Any other piece is quoted with at most 20 characters shown, then an ellipsis.
    const size_t longest = 20;
    for (size_t i = 0; i < all.size() && i < longest; i++) {
        text += shown(piece, all[i]);
    }
    if (all.size() > longest) {
        text += "…";
    }
    return quoted(text);
}

// A line without its newline; an empty line is a blank line.
Phrase describe_line(std::string_view line)
{
    // Drops a single newline, so a line that was only "\n" becomes the blank-line phrase. A line
    // of just CR LF is left as "\r" and named as a carriage return.
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    return line.empty() ? Phrase("name-blank-line"_words) : describe(line);
}

// A run of blanks at a line end: by name when they are all alike.
Phrase describe_blanks(std::string_view run)
{
    // Callers pass a run of at least one blank, so all[0] exists. A mixed run, such as a space and
    // then a tab, is reported only by its count.
    std::vector<Unit> all = units(run);
    bool same = std::all_of(all.begin(), all.end(),
                            [&](const Unit& u) { return u.code == all[0].code; });
    return same ? describe(run) : Phrase("name-mixed-blanks"_words, {number(all.size())});
}

// Counts lines from the given point; a partial last line counts as one.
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
    // The end of the text, an LF, or a CR LF ends a line; a lone CR does not.
    return at == s.size() || s[at] == '\n' || s.compare(at, 2, "\r\n") == 0;
}

// Where the run of blanks (spaces, tabs, full-width spaces) from AT ends,
// if it reaches the end of its line; else AT.
size_t trailing_blanks(std::string_view s, size_t at)
{
    // For "ab \t\n" at 2, end moves over the space and the tab to 4, where the newline makes it a
    // trailing run. For "ab c" at 2, end stops at 3, which is not a line end, so AT is returned.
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
    // The newline is kept only when it is all that is left, so the phrase names a newline rather
    // than quoting an empty piece.
    std::string_view rest = rest_of_line(s, at);
    return rest.size() > 1 && rest.back() == '\n' ? rest.substr(0, rest.size() - 1) : rest;
}

// Position after skipping COUNT characters from AT, or npos past the end.
size_t skip(std::string_view s, size_t at, size_t count)
{
    // Counts characters as units, so a multi-byte character or an invalid byte each counts as one.
    for (; count > 0; count--) {
        if (at >= s.size()) {
            return std::string_view::npos;
        }
        at += unit_at(s, at).size;
    }
    return at;
}

// The first difference where the actual text ends at AT.
Phrase ends_early(std::string_view e, std::string_view a, size_t at)
{
    // The checks run in order: only newlines missing, then blanks missing at the end of the last
    // line, then missing text in general.
    std::string_view rest = e.substr(at);
    // Only newlines are left in the expected text. For example, expected "5\n" against actual "5"
    // gives a missing final newline.
    if (rest.find_first_not_of('\n') == std::string_view::npos) {
        return rest.size() == 1 ? Phrase("diff-missing-final-newline"_words)
                                : Phrase("diff-missing-final-newlines"_words, {number(rest.size())});
    }
    size_t run = trailing_blanks(e, at);
    // Missing blanks are named as such only when nothing but line ends follows them in the
    // expected text.
    if (run > at && e.find_first_not_of("\r\n", run) == std::string_view::npos) {
        return Phrase("diff-missing-trailing-blanks"_words, {describe_blanks(e.substr(at, run - at))});
    }
    Phrase words = describe(next_words(e, at));
    size_t lines = count_lines(rest);
    // An empty actual output gets the no-output wording instead of ends-early.
    if (a.empty()) {
        return lines == 1 ? Phrase("diff-no-output"_words, {words})
                          : Phrase("diff-no-output-lines"_words, {words, number(lines)});
    }
    return lines == 1 ? Phrase("diff-ends-early"_words, {words})
                      : Phrase("diff-ends-early-lines"_words, {words, number(lines)});
}

// The first difference where the expected text ends at AT.
Phrase goes_on(std::string_view e, std::string_view a, size_t at)
{
    std::string_view rest = a.substr(at);
    if (rest.find_first_not_of('\n') == std::string_view::npos) {
        size_t n = rest.size();
        // When the expected text ends mid-line, the first extra newline ends that line and the
        // rest are blank lines. For expected "ok" against "ok\n\n\n", n is 3 and the arguments are
        // 3 and 2.
        bool mid_line = at > 0 && e[at - 1] != '\n';
        if (mid_line) {
            return n == 1 ? Phrase("diff-extra-final-newline"_words)
                          : Phrase("diff-extra-final-newlines"_words, {number(n), number(n - 1)});
        }
        // When the expected text ended at the start of a line, every extra newline is a blank
        // line.
        return n == 1 ? Phrase("diff-extra-final-blank-line"_words)
                      : Phrase("diff-extra-final-blank-lines"_words, {number(n)});
    }
    size_t run = trailing_blanks(a, at);
    if (run > at && a.find_first_not_of("\r\n", run) == std::string_view::npos) {
        return Phrase("diff-extra-trailing-blanks"_words, {describe_blanks(a.substr(at, run - at))});
    }
    Phrase words = describe(next_words(a, at));
    size_t lines = count_lines(rest);
    if (e.empty()) {
        return lines == 1 ? Phrase("diff-output-where-none"_words, {words})
                          : Phrase("diff-output-where-none-lines"_words, {words, number(lines)});
    }
    return lines == 1 ? Phrase("diff-goes-on"_words, {words})
                      : Phrase("diff-goes-on-lines"_words, {words, number(lines)});
}

// CR LF where LF alone belongs, or the reverse.
std::optional<Phrase> line_end_differs(std::string_view e, std::string_view a, size_t at)
{
    // what_differs has already handled either text ending at AT, so e[at] and a[at] exist here.
    if (a.compare(at, 2, "\r\n") == 0 && e[at] == '\n') {
        return Phrase("diff-crlf-for-lf"_words);
    }
    if (e.compare(at, 2, "\r\n") == 0 && a[at] == '\n') {
        return Phrase("diff-lf-for-crlf"_words);
    }
    return std::nullopt;
}

// Blanks at the end of a line that the other text lacks.
std::optional<Phrase> trailing_blanks_differ(std::string_view e, std::string_view a, size_t at)
{
    // Extra blanks in the actual text where the expected line ends, then the reverse.
    size_t run = trailing_blanks(a, at);
    if (run > at && line_end_at(e, at)) {
        return Phrase("diff-extra-trailing-blanks"_words, {describe_blanks(a.substr(at, run - at))});
    }
    run = trailing_blanks(e, at);
    if (run > at && line_end_at(a, at)) {
        return Phrase("diff-missing-trailing-blanks"_words, {describe_blanks(e.substr(at, run - at))});
    }
    return std::nullopt;
}

// A full-width character where its half-width form belongs, or the reverse.
std::optional<Phrase> width_differs(std::string_view e, std::string_view a, size_t at)
{
    Unit ue = unit_at(e, at);
    Unit ua = unit_at(a, at);
    if (!width_pair(ue, ua) && !width_pair(ua, ue)) {
        return std::nullopt;
    }
    bool full = width_pair(ue, ua);
    std::string full_text = bytes_of(full ? e : a, full ? ue : ua);
    std::string half_text = bytes_of(full ? a : e, full ? ua : ue);
    // A half-width side that is an ordinary space can only pair with the full-width space, which
    // has a wording of its own.
    if (half_text == " ") {
        return full ? Phrase("diff-half-width-space-for-full-width"_words)
                    : Phrase("diff-full-width-space-for-half-width"_words);
    }
    return full ? Phrase("diff-half-width-for-full-width"_words, {full_text, half_text})
                : Phrase("diff-full-width-for-half-width"_words, {half_text, full_text});
}

// A byte of the actual text that is not UTF-8 where the expected text has a character.
std::optional<Phrase> not_utf8(std::string_view e, std::string_view a, size_t at)
{
    // Reports the raw byte, which the learner can look up in their own output.
    if (!unit_at(a, at).valid && unit_at(e, at).valid) {
        return Phrase("diff-not-utf8"_words, {hex(static_cast<unsigned char>(a[at]), 2)});
    }
    return std::nullopt;
}

// A whole line (or up to three) missing or extra at LINE: the lines after
// it match again.
std::optional<Phrase> whole_lines_differ(std::string_view e, std::string_view a, size_t line)
{
    std::vector<std::string_view> le = lines_of(e);
    std::vector<std::string_view> la = lines_of(a);
    // Line i of x must equal line j of y, and so must the lines after them when both texts have
    // one. At the end of either text, one matching line is enough.
    auto lines_match = [](const std::vector<std::string_view>& x, size_t i,
                          const std::vector<std::string_view>& y, size_t j) {
        return i < x.size() && j < y.size() && x[i] == y[j] &&
               (i + 1 >= x.size() || j + 1 >= y.size() || x[i + 1] == y[j + 1]);
    };
    for (size_t k = 1; k <= 3; k++) {
        if (lines_match(le, line + k, la, line)) {
            return k > 1             ? Phrase("diff-missing-lines"_words, {number(k), describe_line(le[line])})
                   : le[line] == "\n" ? Phrase("diff-missing-blank-line"_words)
                                      : Phrase("diff-missing-line"_words, {describe_line(le[line])});
        }
        if (lines_match(la, line + k, le, line)) {
            return k > 1             ? Phrase("diff-extra-lines"_words, {number(k), describe_line(la[line])})
                   : la[line] == "\n" ? Phrase("diff-extra-blank-line"_words)
                                      : Phrase("diff-extra-line"_words, {describe_line(la[line])});
        }
    }
    return std::nullopt;
}

// A line broken too early, or two lines run together: what follows the
// newline on one side goes on the line of the other.
std::optional<Phrase> line_broken(std::string_view e, std::string_view a, size_t at)
{
    // WITH has a newline at AT. The rule is met when the rest of its next line, without the
    // newline, appears in WITHOUT starting at AT.
    auto goes_on_after_newline = [at](std::string_view with, std::string_view without) {
        std::string_view next = rest_of_line(with, at + 1);
        if (!next.empty() && next.back() == '\n') {
            next.remove_suffix(1);
        }
        return !next.empty() && without.substr(at, next.size()) == next;
    };
    // Expected "abcd\n" against actual "ab\ncd\n" at 2: the actual text has the newline, its next
    // line is "cd", and the expected text holds "cd" at 2, so the newline is extra.
    if (a[at] == '\n' && goes_on_after_newline(a, e)) {
        return Phrase("diff-extra-newline"_words);
    }
    if (e[at] == '\n' && goes_on_after_newline(e, a)) {
        return Phrase("diff-missing-newline"_words);
    }
    return std::nullopt;
}

// Characters missing or extra: the rest of the line matches again.
std::optional<Phrase> characters_differ(std::string_view e, std::string_view a, size_t at)
{
    // Tries gaps of up to 100 characters, or up to the longer rest of line if that is shorter.
    const size_t most = 100;
    size_t longest = std::min(
        most, std::max(units(rest_of_line(e, at)).size(), units(rest_of_line(a, at)).size()));
    for (size_t k = 1; k <= longest; k++) {
        size_t after = skip(e, at, k);
        // Expected "abXcd\n" against "abcd\n" at 2: skipping one expected character leaves "cd\n"
        // on both sides, so "X" is missing.
        if (after != std::string_view::npos && rest_of_line(e, after) == rest_of_line(a, at)) {
            return Phrase("diff-missing"_words, {describe(e.substr(at, after - at))});
        }
        after = skip(a, at, k);
        if (after != std::string_view::npos && rest_of_line(a, after) == rest_of_line(e, at)) {
            return Phrase("diff-extra"_words, {describe(a.substr(at, after - at))});
        }
    }
    return std::nullopt;
}

// What differs at byte AT, the start of a character in both texts, in LINE
// (0-based).  WHOLE_LINE is set when a whole line is missing or extra.
Phrase what_differs(std::string_view e, std::string_view a, size_t at, size_t line, bool& whole_line)
{
    // The checks run in a fixed order, and the first that explains the difference wins. The
    // end-of-text cases come first so that the later checks can index e[at] and a[at].
    whole_line = false;
    if (at == a.size()) {
        return ends_early(e, a, at);
    }
    if (at == e.size()) {
        return goes_on(e, a, at);
    }
    std::optional<Phrase> found = line_end_differs(e, a, at);
    if (!found) {
        found = trailing_blanks_differ(e, a, at);
    }
    if (!found) {
        found = width_differs(e, a, at);
    }
    if (!found) {
        found = not_utf8(e, a, at);
    }
    if (!found) {
        // This check works by lines; locate then sets the column to 0 so that the caret sits at
        // the start of the line.
        found = whole_lines_differ(e, a, line);
        whole_line = found.has_value();
    }
    if (!found) {
        found = line_broken(e, a, at);
    }
    if (!found) {
        found = characters_differ(e, a, at);
    }
    // When nothing else fits, one character of each text is named, the expected one first.
    return found ? *found
                 : Phrase("diff-instead"_words, {describe(bytes_of(e, unit_at(e, at))),
                                                  describe(bytes_of(a, unit_at(a, at)))});
}

Found locate(std::string_view e, std::string_view a)
{
    Found found;
    if (e == a) {
        return found;
    }
    // The first differing byte; when one text is a prefix of the other, it is the shorter one's
    // size.
    size_t first = static_cast<size_t>(
        std::mismatch(e.begin(), e.end(), a.begin(), a.end()).first - e.begin());
    // The start of the line that holds that byte, found in the expected text. The bytes before it
    // match, so the actual text's line starts there too.
    size_t start = first == 0 ? std::string_view::npos : e.rfind('\n', first - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    // The line number is the count of newlines before that start.
    size_t line = static_cast<size_t>(std::count(e.begin(), e.begin() + static_cast<long>(start), '\n'));

    // Back to the start of the character that holds the first differing
    // byte, the same character in both texts.
    size_t at = start;
    size_t column = 0;
    // Walks whole characters until the one holding the first differing byte. With "aé" against
    // "aè", the texts first differ at the second byte of the accented letter, so the walk stops at
    // byte 1 with column 1. It also stops where the two texts' characters differ in size.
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
    found.difference.kind = what_differs(e, a, at, line, whole_line);
    found.difference.same = false;
    found.line = line;
    found.column = whole_line ? 0 : column;
    // The reported line and column are 1-based; Found keeps them 0-based.
    found.difference.line = static_cast<int>(line + 1);
    found.difference.column = static_cast<int>(found.column + 1);
    return found;
}

// Notes for the two differing lines: after each character that stands in
// full width where the other line has it in half width, or the reverse.
void width_notes(std::string_view e, std::string_view a, size_t column, Language language,
                 std::map<size_t, std::string>& notes_e, std::map<size_t, std::string>& notes_a)
{
    // When both lines have the same number of units, positions correspond, and every width pair
    // from COLUMN on gets notes. Otherwise only the character at COLUMN is compared.
    std::vector<Unit> ue = units(e);
    std::vector<Unit> ua = units(a);
    auto mark = [&](size_t i, size_t j) {
        if (i < ue.size() && j < ua.size() && (width_pair(ue[i], ua[j]) || width_pair(ua[j], ue[i]))) {
            bool full = width_pair(ue[i], ua[j]);
            std::string wide = note(say(language, "visible-full-width"_words));
            std::string narrow = note(say(language, "visible-half-width"_words));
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
    // The sentence is left empty when the texts are the same.
    Difference difference = locate(expected, actual).difference;
    difference.what = difference.same ? "" : say(language, difference.kind);
    return difference;
}

std::string visible(const std::string& text, Language language)
{
    // An empty text gets a note line, so it never shows as nothing at all.
    if (text.empty()) {
        return note(say(language, "visible-empty"_words)) + "\n";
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
        Words words;
    };
    // Lists only the symbols found in the shown text, in table order. Searching for the opening
    // bracket catches every note.
    static const Symbol symbols[] = {
        {"↵", "legend-newline"_words},
        {"␍", "legend-cr"_words},
        {"⇥", "legend-tab"_words},
        {"␣", "legend-trailing-space"_words},
        {"□", "legend-full-width-space"_words},
        {"⟨", "legend-note"_words},
    };
    std::string used;
    for (const Symbol& s : symbols) {
        if (shown_text.find(s.symbol) != std::string::npos) {
            std::string symbol = say(language, s.words);
            // Joins pairwise, so three symbols become list-and of (list-and of the first two) and
            // the third.
            used = used.empty() ? symbol : say(language, "list-and"_words, {used, symbol});
        }
    }
    return used.empty() ? "" : say(language, "legend"_words, {used}) + "\n";
}

namespace {

// The rows of a block: a label ("期待", "実際" or none), a line number or
// none, and the line.
struct Rows {
    // The labels are rendered once. label_width is in display columns, and number_width is sized
    // for the last line number shown.
    std::string expected;
    std::string actual;
    size_t label_width;
    size_t number_width;

    Rows(Language language, size_t last_number)
        : expected(say(language, "label-expected"_words)),
          actual(say(language, "label-actual"_words)),
          label_width(std::max(display_width(expected), display_width(actual))),
          number_width(number(last_number).size())
    {
    }

    // An index of SIZE_MAX leaves the number blank, as in the caret row. Empty content adds no
    // space after the bar.
    std::string row(const std::string& label, size_t index, const std::string& content) const
    {
        std::string start = pad(label, label_width) + " " +
                            pad_left(index == SIZE_MAX ? "" : number(index + 1), number_width) + " |";
        return start + (content.empty() ? "" : " " + content) + "\n";
    }
};

// The two lines that differ first, made visible, with a "^" under the
// first differing character.
std::string differing_pair(const std::vector<std::string_view>& le,
                           const std::vector<std::string_view>& la, const Found& found,
                           const Rows& rows, Language language)
{
    size_t line = found.line;
    std::map<size_t, std::string> notes_e;
    std::map<size_t, std::string> notes_a;
    if (line < le.size() && line < la.size()) {
        width_notes(le[line], la[line], found.column, language, notes_e, notes_a);
    }
    std::string end = note(say(language, "visible-end"_words));
    // A text that has no line here shows an end note in its place.
    std::vector<std::string> pieces_e =
        line < le.size() ? visible_pieces(le[line], language, notes_e) : std::vector{end};
    std::vector<std::string> pieces_a =
        line < la.size() ? visible_pieces(la[line], language, notes_a) : std::vector{end};
    size_t column_e = found.column;
    size_t column_a = found.column;
    cut_around(pieces_e, column_e, language);
    cut_around(pieces_a, column_a, language);
    // The caret's offset is the display width of the pieces before the column, so wide characters
    // and notes move it. The actual side is measured when it has the line, otherwise the expected
    // side.
    size_t under = line < la.size() ? display_width(joined(pieces_a, column_a))
                                    : display_width(joined(pieces_e, column_e));
    return rows.row(rows.expected, line, joined(pieces_e)) +
           rows.row(rows.actual, line, joined(pieces_a)) +
           rows.row("", SIZE_MAX, std::string(under, ' ') + "^");
}

// The lines after the differing pair up to LAST: once where both texts
// have them alike, each side made visible where they differ.
std::string lines_after(const std::vector<std::string_view>& le,
                        const std::vector<std::string_view>& la, size_t line, size_t last,
                        const Rows& rows, Language language)
{
    std::string text;
    // Lines that are equal in both texts are shown once, in plain form. Differing lines are made
    // visible, one per side, and a side that has no line there is left out.
    for (size_t i = line + 1; i <= last; i++) {
        bool in_e = i < le.size();
        bool in_a = i < la.size();
        if (in_e && in_a && le[i] == la[i]) {
            text += rows.row("", i, plain_line(le[i], language));
            continue;
        }
        // With a column of 0, the cut keeps each line's start and leaves start at 0, so the actual
        // line is cut the same way.
        size_t start = 0;
        if (in_e) {
            std::vector<std::string> pieces = visible_pieces(le[i], language);
            cut_around(pieces, start, language);
            text += rows.row(rows.expected, i, joined(pieces));
        }
        if (in_a) {
            std::vector<std::string> pieces = visible_pieces(la[i], language);
            cut_around(pieces, start, language);
            text += rows.row(rows.actual, i, joined(pieces));
        }
    }
    return text;
}

// How many lines of each text are left after LAST, if any.
std::string lines_not_shown(size_t lines_e, size_t lines_a, size_t last, Language language)
{
    // Counts the lines each text has beyond LAST.
    size_t more_e = lines_e > last + 1 ? lines_e - last - 1 : 0;
    size_t more_a = lines_a > last + 1 ? lines_a - last - 1 : 0;
    // One sentence when both texts have the same number of lines left, both counts when they
    // differ, and nothing when neither has more.
    if (more_e == more_a && more_e > 0) {
        return say(language, "text-lines-after-cut"_words, {number(more_e)}) + "\n";
    }
    if (more_e != more_a) {
        return say(language, "text-lines-after-cut-apart"_words, {number(more_e), number(more_a)}) + "\n";
    }
    return "";
}

}  // namespace

std::string show_text_difference(const std::string& expected, const std::string& actual,
                                 Language language)
{
    Found found = locate(expected, actual);
    if (found.difference.same) {
        return "";
    }
    std::vector<std::string_view> le = lines_of(expected);
    std::vector<std::string_view> la = lines_of(actual);
    const size_t context = 2;
    size_t line = found.line;
    // Shows up to two lines of context on each side of the differing line.
    size_t first = line > context ? line - context : 0;
    // LAST is bounded by the longer text's line count; lines_after skips any index that neither
    // text has.
    size_t last = std::min(line + context, std::max(le.size(), la.size()));
    // Sized for the highest number that may be shown, so every row's number column lines up.
    Rows rows(language, last + 1);

    std::string block = say(language, "text-where"_words,
                            {number(found.line + 1), number(found.column + 1),
                             say(language, found.difference.kind)}) +
                        "\n";
    if (first > 0) {
        block += say(language, "text-lines-before-cut"_words, {number(first)}) + "\n";
    }
    // Lines before the differing one match in both texts, so they are printed once, from the
    // expected text.
    for (size_t i = first; i < line; i++) {
        block += rows.row("", i, plain_line(le[i], language));
    }
    block += differing_pair(le, la, found, rows, language);
    block += lines_after(le, la, line, last, rows, language);
    block += lines_not_shown(le.size(), la.size(), last, language);
    // The legend is built from the block itself, so it explains only the symbols that appear.
    return block + legend(block, language);
}

// ---- Raw-byte files ---------------------------------------------------------

namespace {

std::string ordinal(size_t n)
{
    // 11 to 13 take "th" whatever their last digit: 112 gives "112th", and 22 gives "22nd".
    size_t tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1           ? "st"
                         : n % 10 == 2           ? "nd"
                         : n % 10 == 3           ? "rd"
                                                 : "th";
    return number(n) + suffix;
}

// The place of a record by its number from 1: "2" in Japanese, "2nd" in English.
std::string nth(size_t n, Language language)
{
    return language == Language::japanese ? number(n) : ordinal(n);
}

// The first byte is the least significant: bytes 01 02 give 0x0201, which is 513. At most 8 bytes
// fit in the result.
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
    // A field whose byte count does not match its type falls through to the hex form.
    switch (type) {
    case Type::int32:
        if (bytes.size() == 4) {
            // Read as two's complement, so FF FF FF FF gives -1.
            return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(little_endian(bytes))));
        }
        break;
    case Type::float64:
        if (bytes.size() == 8) {
            char text[32];
            // std::to_chars without a precision writes the shortest text that reads back as the
            // same double.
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
        // A text field ends at its first NUL, or runs to the field's end when it has none.
        return say(language, describe(bytes.substr(0, bytes.find('\0'))));
    case Type::bytes:
        break;
    }
    std::string text;
    // Shows at most 8 bytes in hex, then an ellipsis.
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
    // The caller passes only layouts with a record size above 0, so the division is defined.
    size_t index = at / layout.record_size;
    size_t start = index * layout.record_size;
    size_t offset = at - start;
    const Field* field = nullptr;
    size_t gap_start = 0;
    size_t gap_end = layout.record_size;
    // Finds the field that holds the offset. If none does, it finds the padding around it: the
    // nearest field end before and the nearest field start after. In the book layout, offset 210
    // lies in the gap from 209 up to 211.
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
        return say(language, "bytes-padding"_words,
                   {nth(index + 1, language), record, number(start + gap_start),
                    number(start + gap_end - 1)}) +
               "\n";
    }
    size_t from = start + field->offset;
    size_t to = from + field->size;
    std::string range = say(language, "bytes-range"_words, {number(from), number(to - 1)});
    std::string cut = say(language, "bytes-cut-short"_words);
    // A file too short to hold the whole field shows the cut-short words instead of a value.
    std::string value_e = to <= e.size() ? value_of(e.substr(from, field->size), field->type, language) : cut;
    std::string value_a = to <= a.size() ? value_of(a.substr(from, field->size), field->type, language) : cut;
    // A layout whose one field fills the whole record is an array, so elements are numbered from 0
    // with the element type. Records are numbered from 1 through nth.
    std::string place =
        layout.fields.size() == 1 && field->offset == 0 && field->size == layout.record_size
            ? say(language, "bytes-array-element"_words, {record, number(index), range})
            : say(language, "bytes-record-field"_words,
                  {nth(index + 1, language), record, field->name, range});
    // Equal values for a text field mean the bytes differ after the first NUL or beyond what
    // describe shows, so the string is given once.
    if (field->type == Type::text && value_e == value_a) {
        return say(language, "bytes-same-string"_words, {place, value_e}) + "\n";
    }
    return say(language, "bytes-field-values"_words, {place, value_e, value_a}) + "\n";
}

std::string byte_at(std::string_view s, size_t i)
{
    return hex(static_cast<unsigned char>(s[i]), 2);
}

// Where the files part, first byte AT: a byte that differs or a file that
// ends early, and their sizes when they differ.
std::string where_they_part(const std::string& expected, const std::string& actual, size_t at,
                            Language language)
{
    // When neither index is in range, AT equals the expected size and the actual file goes on past
    // it.
    std::string text;
    if (at < expected.size() && at < actual.size()) {
        text = say(language, "bytes-differ"_words, {number(at), byte_at(expected, at), byte_at(actual, at)});
    } else if (at == actual.size()) {
        text = say(language, "bytes-actual-ends-early"_words, {number(at), number(expected.size() - at)});
    } else {
        text = say(language, "bytes-actual-goes-on"_words, {number(at), number(actual.size() - at)});
    }
    text += "\n";
    if (expected.size() != actual.size()) {
        text += say(language, "bytes-sizes"_words, {number(expected.size()), number(actual.size())}) + "\n";
    }
    return text;
}

// Both files in hex around byte AT, with "^^" under it; "--" past a file's end.
std::string hex_rows(const std::string& expected, const std::string& actual, size_t at,
                     Language language)
{
    // Shows up to 16 bytes, starting 8 before AT. The row number is the offset of the first byte
    // shown.
    const size_t before = 8;
    const size_t shown_bytes = 16;
    size_t first = at > before ? at - before : 0;
    size_t last = std::min(first + shown_bytes, std::max(expected.size(), actual.size()));
    std::string label_e = say(language, "label-expected"_words);
    std::string label_a = say(language, "label-actual"_words);
    size_t label_width = std::max(display_width(label_e), display_width(label_a));
    size_t number_width = number(first).size();
    bool past_end = false;
    auto row = [&](const std::string& label, const std::string& s) {
        std::string text = pad(label, label_width) + " " + pad_left(number(first), number_width) + " |";
        for (size_t i = first; i < last; i++) {
            text += ' ';
            text += i < s.size() ? byte_at(s, i) : "--";
            past_end = past_end || i >= s.size();
        }
        return text + "\n";
    };
    std::string text = row(label_e, expected);
    text += row(label_a, actual);
    // Skips the label, a space, the number and " |", then 3 columns per byte. The space in " ^^"
    // matches the space printed before each byte.
    text += std::string(label_width + 1 + number_width + 2 + 3 * (at - first), ' ') + " ^^\n";
    if (past_end) {
        text += say(language, "bytes-past-end"_words) + "\n";
    }
    return text;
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
    std::string block = where_they_part(expected, actual, at, language);
    // The record and field are named only when a layout is known and the byte lies inside the
    // expected file.
    if (layout.record_size > 0 && at < expected.size()) {
        block += where_in_record(expected, actual, at, layout, language);
    }
    return block + hex_rows(expected, actual, at, language);
}

namespace {

struct NamedLayout {
    const char* name;
    Layout layout;
};

// The records as the chapter 21 programs declare them.
const NamedLayout layouts[] = {
    {"person",
     {"person", 120,
      {{"name", 0, 100, Type::text},
       {"age", 100, 4, Type::int32},
       {"height", 104, 8, Type::float64},
       {"weight", 112, 8, Type::float64}}}},
    {"book",
     {"book", 212,
      {{"title", 0, 100, Type::text},
       {"author", 100, 100, Type::text},
       {"year", 200, 4, Type::int32},
       {"price", 204, 4, Type::int32},
       {"ebook", 208, 1, Type::boolean}}}},
    {"int32 array", {"int", 4, {{"int", 0, 4, Type::int32}}}},
    {"float64 array", {"double", 8, {{"double", 0, 8, Type::float64}}}},
};

// Entries are matched by file name. A size of 0 accepts any size; otherwise the exact file size
// picks among entries of the same name, so array.dat of 36 bytes reads as ints, of 40 as doubles,
// and of any other size gets no layout.
struct FileLayout {
    const char* file;
    size_t size;          // 0: any size
    const char* layout;
};

// The course's raw-byte files; array.dat holds 9 ints or 5 doubles.
const FileLayout files[] = {
    {"person.dat", 0, "person"},
    {"book.dat", 0, "book"},
    {"bookarray.dat", 0, "book"},
    {"array.dat", 36, "int32 array"},
    {"array.dat", 40, "float64 array"},
};

}  // namespace

Layout layout_named(const std::string& name)
{
    // An unknown name gives a value-initialized Layout.
    for (const NamedLayout& named : layouts) {
        if (name == named.name) {
            return named.layout;
        }
    }
    return {};
}

Layout layout_for(const std::string& file_name, size_t size)
{
    // Only the part after the last slash or backslash is compared, and the first matching entry
    // wins.
    size_t slash = file_name.find_last_of("/\\");
    std::string name = file_name.substr(slash == std::string::npos ? 0 : slash + 1);
    for (const FileLayout& file : files) {
        if (name == file.file && (file.size == 0 || size == file.size)) {
            return layout_named(file.layout);
        }
    }
    return {};
}

// Each line keeps its newline, and the last may lack one. "a\n" gives one line, not an extra empty
// one, and an empty text gives none.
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

std::string say(Language language, const Phrase& phrase)
{
    // A Phrase with no slug is literal text; otherwise its arguments are said first and then put
    // into the slug's words.
    if (phrase.slug.empty()) {
        return phrase.text;
    }
    // Japanese counts the extra newlines after the first as blank lines.
    if (language == Language::japanese && phrase.slug == "diff-extra-final-newlines") {
        // Only the second argument, the count of blank lines (n - 1), is passed on.
        return say(language, Phrase("diff-extra-newline-and-blank-lines"_words, {phrase.args.at(1)}));
    }
    std::vector<std::string> args;
    for (const Phrase& arg : phrase.args) {
        args.push_back(say(language, arg));
    }
    return say(language, Words{phrase.slug}, args);
}

}  // namespace check
