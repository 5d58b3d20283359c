/*
 * Looks up sentences by slug in a tab-separated catalogue file, picks the Japanese or English
 * text, and replaces {n} placeholders in it with the given arguments. The file is read into a
 * table on the first call that needs it, and both say and known use that one table.
 */
#include "words.h"

#include <fstream>
#include <map>
#include <utility>

namespace check {

namespace {

using Sentences = std::map<std::string, std::pair<std::string, std::string>, std::less<>>;

// The catalogue, read once: lines "slug<TAB>日本語<TAB>English"; a line
// that starts with "#" and a blank line are left out.
const Sentences& catalogue()
{
    // The lambda runs only on the first call. A file that cannot be opened reads no lines and
    // leaves the table empty, so every slug is then unknown.
    static const Sentences sentences = [] {
        Sentences table;
        std::ifstream file(COURSE_WORDS_FILE);
        std::string line;
        while (std::getline(file, line)) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            size_t first = line.find('\t');
            // A line needs two tabs. With only one tab, second stays npos and the line is skipped.
            // Any later tabs stay in the English text.
            size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
            if (line.empty() || line[0] == '#' || second == std::string::npos) {
                continue;
            }
            // For a slug that appears twice, emplace keeps the first line.
            table.emplace(line.substr(0, first),
                          std::pair(line.substr(first + 1, second - first - 1), line.substr(second + 1)));
        }
        return table;
    }();
    return sentences;
}

std::string filled(std::string_view pattern, const std::string* args, size_t count)
{
    std::string text;
    for (size_t at = 0; at < pattern.size(); at++) {
        size_t close = pattern[at] == '{' ? pattern.find('}', at) : std::string_view::npos;
        size_t n = 0;
        // "{}" is not a placeholder. For example, "{1} of {0}" with args a and b gives "b of a",
        // while "{7}" with two args is copied as written.
        bool number = close != std::string_view::npos && close > at + 1;
        for (size_t i = at + 1; number && i < close; i++) {
            number = pattern[i] >= '0' && pattern[i] <= '9';
            n = n * 10 + static_cast<size_t>(pattern[i] - '0');
        }
        if (number && n < count) {
            text += args[n];
            at = close;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace

std::string say(Language language, Words words, const std::vector<std::string>& args)
{
    const Sentences& sentences = catalogue();
    auto found = sentences.find(words.slug);
    if (found == sentences.end()) {
        // An unknown slug is shown bracketed rather than failing.
        return "⟦" + std::string(words.slug) + "⟧";
    }
    const std::string& pattern =
        language == Language::japanese ? found->second.first : found->second.second;
    return filled(pattern, args.data(), args.size());
}

std::string say(Language language, Words words, std::initializer_list<std::string> args)
{
    return say(language, words, std::vector<std::string>(args));
}

bool known(Words words)
{
    return catalogue().contains(words.slug);
}

}  // namespace check
