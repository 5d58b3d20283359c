// Shows a learner where their program's output differs from the course's,
// in words and with every invisible character made visible: a missing
// final newline, a trailing space, a CR, a full-width "１" where a
// half-width "1" belongs.  Raw-byte files are shown in hex, with the
// record and field that the first differing byte belongs to.
//
// Texts are UTF-8; a byte that is not part of valid UTF-8 is shown by its
// value.  Every function returns plain UTF-8 text for a terminal.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words.h"

namespace check {

// The lines of a text, each with its '\n'; a last line without one counts.
std::vector<std::string_view> lines_of(std::string_view s);

// Words not yet in a language: a sentence of the catalogue (words.tsv) and
// its arguments, each plain text or words of its own; without a slug,
// plain text.
struct Phrase {
    std::string slug;
    std::vector<Phrase> args;
    std::string text;

    Phrase() = default;
    Phrase(std::string plain) : text(std::move(plain)) {}
    Phrase(Words words, std::vector<Phrase> arguments = {})
        : slug(words.slug), args(std::move(arguments)) {}
};

// PHRASE in LANGUAGE, its arguments worded first.  One kind is worded
// apart: "diff-extra-final-newlines" (N newlines, N-1 of them blank lines)
// is said in Japanese as a newline and N-1 blank lines.
std::string say(Language language, const Phrase& phrase);

// Columns TEXT takes in a terminal: two for each full-width character, one
// for a byte that is not UTF-8.
size_t display_width(std::string_view text);

// The first difference between two texts: where it is and what it is.
struct Difference {
    bool same = true;
    int line = 0;      // 1-based
    int column = 0;    // 1-based, in characters (UTF-8 code points), not bytes
    Phrase kind;       // what differs: a slug such as "diff-missing-line" and its arguments
    std::string what;  // KIND in words, e.g. "全角の「１」ではなく半角の「1」があります"
};

Difference first_difference(const std::string& expected, const std::string& actual,
                            Language language = Language::japanese);

// TEXT with every invisible character shown: each newline as "↵" (the
// line then ends), a missing final newline as "⟨改行なし⟩", spaces at a line
// end as "␣", tabs as "⇥", CR as "␍", the full-width space as "□", control
// characters and bytes that are not UTF-8 as "⟨0x07⟩", invisible format
// characters as "⟨U+200B⟩".  The result is whole lines, each ending in a
// newline; an empty text is "⟨空⟩".
std::string visible(const std::string& text, Language language = Language::japanese);

// One line that explains the symbols that SHOWN (a result of visible() or
// of the functions below) uses, e.g. "記号: ↵ 改行、␣ 行末の半角スペース",
// ending in a newline; empty when it uses none.
std::string legend(const std::string& shown, Language language = Language::japanese);

// The block a failed case shows: where and what (first_difference), the
// lines around the first difference with the two differing lines made
// visible, a "^" under the first differing character (aligned by display
// width: a full-width character takes two columns), and the legend.
// Empty when the texts are the same.
std::string show_text_difference(const std::string& expected, const std::string& actual,
                                 Language language = Language::japanese);

// How a record of a raw-byte file is laid out.
enum class Type { bytes, text, int32, float64, boolean };
struct Field {
    std::string name;
    size_t offset;
    size_t size;
    Type type = Type::bytes;   // how its value is shown
};
struct Layout {
    std::string record;        // the record's type name, e.g. "book"
    size_t record_size = 0;    // 0: the file has no records
    std::vector<Field> fields; // one field as large as the record: an array of it
};

// Raw-byte files: the position of the first differing byte, both files in
// hex around it with a "^^" under it, the sizes if they differ, and, with
// a layout, the record and field that byte falls in with both values.
// Empty when the files are the same.
std::string show_bytes_difference(const std::string& expected, const std::string& actual,
                                  const Layout& layout, Language language = Language::japanese);

// The layout of the course's raw-byte files by file name (a path's last
// part counts): "person.dat" a person, "book.dat" and "bookarray.dat"
// books, "array.dat" of 36 bytes ints, of 40 bytes doubles.  An empty
// layout for any other file.
Layout layout_for(const std::string& file_name, size_t size);

// The layout of the course's records by name: "person", "book", "int32
// array" or "float64 array"; an empty layout for any other name.
Layout layout_named(const std::string& name);

}  // namespace check
