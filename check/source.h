// The learner's own source files: read, checked for what is wrong with a
// file itself before it is compiled (its encoding), and quoted a line at a
// time with the culprit marked under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outcome.h"
#include "words.h"

namespace check {

struct Source {
    std::string name;    // as the learner named it ("bmi.c", "week3/bmi.c")
    std::string path;    // where it is read from
    std::string text;    // its bytes
};

// The files PATHS, each named as given; a file that cannot be read is empty.
std::vector<Source> read_sources(const std::vector<std::string>& paths);

// What is wrong with the files themselves, once per file: a file in
// Shift_JIS (CP932) rather than UTF-8 ("not-utf8", at its first such line,
// which the evidence holds decoded to UTF-8), or bytes that are UTF-8 in
// no encoding ("not-utf8-unknown"); a byte-order mark ("byte-order-mark").
std::vector<Finding> source_findings(const std::vector<Source>& sources);

// Line NUMBER (1-based) of TEXT without its line end; empty past the end.
std::string_view line_of(std::string_view text, int number);

// TEXT with the contents of comments and of string and character literals
// blanked out (their bytes become spaces, line ends stay), so that what is
// left is code at the same offsets.
std::string code_only(std::string_view text);

// The learner's line at PLACE made visible (compare.h's visible(): a
// full-width space shows as □), with its number, and under it a ^ as wide
// as the character at PLACE's column (1-based, in characters), aligned by
// display width; then the legend of the symbols it uses:
//       7 | □□printf("楽しい！\n");
//         | ^^
//     記号: □ 全角スペース
// Empty when TEXT has no such line; no ^ line when the column is 0.
std::string quoted_line(const Place& place, std::string_view text, Language language);

}  // namespace check
