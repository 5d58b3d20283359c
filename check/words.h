// Every sentence the checker shows a person, in Japanese and in English,
// lives once in check/words.tsv, a line each:
//     slug<TAB>日本語<TAB>English
// with {0}, {1}... where its arguments go (the two languages may order them
// apart).  Code names a sentence by its slug, a string literal with the
// suffix _words, so that check/words_test.sh finds every slug in use.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace check {

enum class Language { japanese, english };

// The name of one sentence of the catalogue.
struct Words {
    std::string_view slug;
    // A finding's kind is the slug of its sentence.
    operator std::string() const { return std::string(slug); }
};

constexpr Words operator""_words(const char* slug, std::size_t size)
{
    return Words{std::string_view(slug, size)};
}

// The sentence WORDS in LANGUAGE with each {N} replaced by ARGS[N].  A slug
// the catalogue lacks comes back as "⟦slug⟧", so that it shows at once.
std::string say(Language language, Words words, const std::vector<std::string>& args = {});
std::string say(Language language, Words words, std::initializer_list<std::string> args);

// Whether the catalogue has WORDS: for a slug that data names (a row of a
// table of hints), which a test proves exists.
bool known(Words words);

}  // namespace check
