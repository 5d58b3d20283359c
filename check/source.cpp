/*
 * Reads the learner's files as raw bytes and checks each one's encoding before compilation, using
 * iconv to validate UTF-8 and to try CP932; each finding carries a slug from the words table and a
 * place. The remaining helpers work a line at a time. line_of cuts out one line, and code_only
 * blanks comments and literals while keeping offsets. quoted_line passes a line through visible()
 * and puts a caret under one character: it turns character counts into byte offsets, then measures
 * the caret by display width.
 */
#include "source.h"

#include <iconv.h>

#include <fstream>
#include <sstream>

#include "compare.h"

namespace check {

namespace {

// bad_at stays npos when the whole input converted; otherwise text holds only what came before
// that byte.
struct Converted {
    std::string text;
    size_t bad_at = std::string::npos;   // the first byte FROM cannot read
};

// TEXT from one encoding to another with iconv(3), up to the first byte
// that is not in FROM.
Converted convert(std::string_view text, const char* from, const char* to)
{
    Converted result;
    iconv_t cd = iconv_open(to, from);
    // A pair of encodings iconv cannot open reports the failure at byte 0, as if nothing were
    // readable.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.bad_at = 0;
        return result;
    }
    std::string in(text);
    char* next_in = in.data();
    size_t left_in = in.size();
    // Sized so each input byte may grow to four output bytes, with four more to spare.
    std::string out(in.size() * 4 + 4, '\0');
    char* next_out = out.data();
    size_t left_out = out.size();
    // iconv stops at a byte it cannot read or at a sequence cut off at the end; next_in then
    // points there, so its distance from the start is the offset, and what was converted before it
    // is kept.
    if (iconv(cd, &next_in, &left_in, &next_out, &left_out) == static_cast<size_t>(-1)) {
        result.bad_at = static_cast<size_t>(next_in - in.data());
    }
    iconv_close(cd);
    // Drop the part of the buffer iconv did not fill.
    out.resize(out.size() - left_out);
    result.text = out;
    return result;
}

int line_number_at(std::string_view text, size_t at)
{
    int line = 1;
    for (size_t i = 0; i < at && i < text.size(); i++) {
        line += text[i] == '\n';
    }
    return line;
}

// The encoding of one file, said once: the first line that is not UTF-8.
void check_encoding(const Source& source, std::vector<Finding>& found)
{
    std::string_view text = source.text;
    // The mark has no newline, so stripping it before the UTF-8 check leaves every line number as
    // it was.
    if (text.starts_with("\xEF\xBB\xBF")) {
        found.push_back({std::string("byte-order-mark"_words.slug), {source.name, 1, 1}});
        text.remove_prefix(3);
    }
    // Converting UTF-8 to UTF-8 is a validation: the first byte iconv rejects is the first that is
    // not UTF-8.
    size_t bad_at = convert(text, "UTF-8", "UTF-8").bad_at;
    if (bad_at == std::string::npos) {
        return;
    }
    int line = line_number_at(text, bad_at);
    std::string_view raw = line_of(text, line);
    Converted decoded = convert(text, "CP932", "UTF-8");
    // Only a file that reads as CP932 from start to end is reported as Shift_JIS; its evidence is
    // that one line, decoded. Column 0 means the finding names a line, not a character.
    if (decoded.bad_at == std::string::npos) {
        found.push_back({std::string("not-utf8"_words.slug), {source.name, line, 0}, {},
                         convert(raw, "CP932", "UTF-8").text});
    } else {
        found.push_back({std::string("not-utf8-unknown"_words.slug), {source.name, line, 0}});
    }
}

// How a piece of a line shows in the report: visible()'s symbols, without
// its line end (a sentinel keeps spaces at the end from showing as ␣).
std::string shown(std::string_view piece, Language language)
{
    std::string text = visible(std::string(piece) + "X\n", language);
    const std::string tail = "X↵\n";
    // When visible() does not end with the sentinel's tail, its text is returned whole.
    return text.ends_with(tail) ? text.substr(0, text.size() - tail.size()) : text;
}

// Bytes of the first COUNT characters of LINE (a byte that is not UTF-8
// counts as one).
size_t bytes_of_characters(std::string_view line, int count)
{
    size_t at = 0;
    for (int n = 0; n < count && at < line.size(); n++) {
        unsigned char lead = static_cast<unsigned char>(line[at++]);
        // The lead byte gives the length: 0xF0 and up four bytes, 0xE0 three, 0xC0 two, anything
        // else one. Continuation bytes (10xxxxxx) are taken only while present, so a broken
        // sequence stops at the next lead byte. For "日a" (E6 97 A5 61), a count of 1 gives 3.
        size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        for (size_t k = 1; k < size && at < line.size() &&
                           (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;
             k++) {
            at++;
        }
    }
    return at;
}

}  // namespace

std::vector<Source> read_sources(const std::vector<std::string>& paths)
{
    std::vector<Source> sources;
    for (const std::string& path : paths) {
        // Binary mode keeps every byte, CR LF included, so the encoding check and quoted lines see
        // the file as written; name and path are both the path given.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        sources.push_back({path, path, text.str()});
    }
    return sources;
}

std::vector<Finding> source_findings(const std::vector<Source>& sources)
{
    std::vector<Finding> found;
    for (const Source& source : sources) {
        check_encoding(source, found);
    }
    return found;
}

std::string_view line_of(std::string_view text, int number)
{
    size_t start = 0;
    for (int n = 1; n < number; n++) {
        start = text.find('\n', start);
        if (start == std::string_view::npos) {
            return {};
        }
        start++;
    }
    if (number < 1 || start >= text.size()) {
        return {};
    }
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

std::string code_only(std::string_view text)
{
    std::string code(text);
    enum { code_, line_comment, block_comment, string_, character } state = code_;
    for (size_t i = 0; i < code.size(); i++) {
        char c = code[i];
        char next = i + 1 < code.size() ? code[i + 1] : '\0';
        switch (state) {
        case code_:
            if (c == '/' && next == '/') {
                state = line_comment;
                // Both slashes become spaces and the loop skips the second, so it cannot begin
                // anything else.
                code[i] = code[i + 1] = ' ';
                i++;
            } else if (c == '/' && next == '*') {
                state = block_comment;
                code[i] = code[i + 1] = ' ';
                i++;
            } else if (c == '"') {
                // Quote characters themselves stay as code; only what lies between them is
                // blanked.
                state = string_;
            } else if (c == '\'') {
                state = character;
            }
            break;
        case line_comment:
        case block_comment:
            if (c == '\n') {
                // The newline is never blanked, so line counts and offsets still match the source;
                // a line comment ends here, a block comment goes on.
                state = state == line_comment ? code_ : block_comment;
            } else if (state == block_comment && c == '*' && next == '/') {
                code[i] = code[i + 1] = ' ';
                i++;
                state = code_;
            } else {
                code[i] = ' ';
            }
            break;
        case string_:
        case character:
            // A literal ends at its quote, or at the line's end when the
            // quote is missing.
            if (c == '\n') {
                state = code_;
            } else if ((c == '"' && state == string_) || (c == '\'' && state == character)) {
                state = code_;
            } else {
                // A backslash and the character it escapes are blanked together, so an escaped
                // quote does not end the literal; a backslash at a line end or at the very end is
                // blanked alone.
                if (c == '\\' && next != '\n' && next != '\0') {
                    code[i + 1] = ' ';
                    code[i] = ' ';
                    i++;
                } else {
                    code[i] = ' ';
                }
            }
            break;
        }
    }
    return code;
}

std::string quoted_line(const Place& place, std::string_view text, Language language)
{
    // A line before 1 or beyond the text's line count quotes nothing.
    if (place.line < 1 || line_number_at(text, text.size()) < place.line) {
        return "";
    }
    std::string_view line = line_of(text, place.line);
    std::string number = std::to_string(place.line);
    std::string shown_line = shown(line, language);
    std::string quote = " " + number + " | " + shown_line + "\n";
    if (place.column > 0) {
        // Columns count characters, so they become byte offsets first, then the display widths of
        // the shown prefixes. For "abc" at column 2: bytes 1 and 2, widths 1 and 2, so one space
        // and one ^.
        size_t start = bytes_of_characters(line, place.column - 1);
        size_t end = bytes_of_characters(line, place.column);
        size_t before = display_width(shown(line.substr(0, start), language));
        size_t through = display_width(shown(line.substr(0, end), language));
        // A column past the line's end adds no width; one ^ still marks it.
        size_t wide = through > before ? through - before : 1;
        // Spaces as wide as the number keep this line's bar under the quoted line's.
        quote += " " + std::string(number.size(), ' ') + " | " + std::string(before, ' ') +
                 std::string(wide, '^') + "\n";
    }
    return quote + legend(shown_line, language);
}

}  // namespace check
