/*
 * Works on sanitizer reports in three steps that share the offsets as keys. offsets_in collects
 * the module offsets of unsymbolized frames and summary lines so they can be handed to a
 * symbolizer. places_in reads that symbolizer's answer into Places. symbolized rewrites the report
 * with it. Frame lines and summary lines are recognised by frame_of, unsymbolized and
 * summary_location, and both offsets_in and symbolized use them the same way. While rewriting,
 * symbolized keeps a running shift so that the frames after an inlined expansion are renumbered.
 */
#include "symbolize.h"

#include <cctype>
#include <optional>

#include "compare.h"

namespace check {

namespace {

// Empty text is neither hex nor digits, so "0x" with nothing after it, or a location with no line,
// is rejected.
bool all_hex(const std::string& text)
{
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

bool all_digits(const std::string& text)
{
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

// "(MODULE+0xOFFSET)" at AT in LINE, with MODULE one of MODULES: where it
// ends, and the offset.
struct Location {
    std::string module;
    std::string offset;    // the hex digits as printed
    std::uint64_t value = 0;
    size_t end = 0;        // just past the ')'
};

std::optional<Location> location_at(const std::string& line, size_t at,
                                    const std::vector<std::string>& modules)
{
    // Modules are tried in order, and the first whose "(MODULE+0x" starts at AT, with only hex
    // digits before the next ')', wins; at most 16 digits keeps stoull within 64 bits. For
    // "(/p/bmi+0xe4ef1)" at 0, value is 0xe4ef1 and end is 16.
    for (const std::string& module : modules) {
        std::string head = "(" + module + "+0x";
        if (line.compare(at, head.size(), head) != 0) {
            continue;
        }
        size_t start = at + head.size();
        size_t close = line.find(')', start);
        if (close == std::string::npos) {
            continue;
        }
        std::string offset = line.substr(start, close - start);
        if (!all_hex(offset) || offset.size() > 16) {
            continue;
        }
        return Location{module, offset, std::stoull(offset, nullptr, 16), close + 1};
    }
    return std::nullopt;
}

// A line of a stack: "    #3 0x55e212768ef1 ...".
struct Frame {
    std::string indent;
    int number = 0;
    std::string address;   // "0x55e212768ef1"
    size_t rest = 0;       // what follows the address
};

std::optional<Frame> frame_of(const std::string& line)
{
    Frame frame;
    // For "    #3 0x55e2 ..." the indent is four spaces, the number 3, the address "0x55e2", and
    // rest is the space after it. At most six digits keep stoi in range, and " 0x" must follow
    // them.
    size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line[at] != '#') {
        return std::nullopt;
    }
    frame.indent = line.substr(0, at);
    size_t digits = line.find_first_not_of("0123456789", at + 1);
    if (digits == std::string::npos || digits == at + 1 || digits - at > 7 ||
        line.compare(digits, 3, " 0x") != 0) {
        return std::nullopt;
    }
    frame.number = std::stoi(line.substr(at + 1, digits - at - 1));
    size_t address = digits + 1;
    // Only lowercase hex digits, as the sanitizer prints them, belong to the address; "0x" alone
    // is not a frame.
    size_t end = line.find_first_not_of("0123456789abcdef", address + 2);
    end = end == std::string::npos ? line.size() : end;
    frame.address = line.substr(address, end - address);
    if (frame.address.size() == 2) {
        return std::nullopt;
    }
    frame.rest = end;
    return frame;
}

// An unsymbolized frame in one of MODULES: "#0 0x...  (MODULE+0x...)" and
// at most clang's " (BuildId: ...)" after it.
std::optional<Location> unsymbolized(const std::string& line, const Frame& frame,
                                     const std::vector<std::string>& modules, std::string& tail)
{
    // Two spaces after the address mark an unsymbolized frame; a frame already written with " in "
    // has one and is left alone.
    if (line.compare(frame.rest, 2, "  ") != 0) {
        return std::nullopt;
    }
    std::optional<Location> location = location_at(line, frame.rest + 2, modules);
    if (!location) {
        return std::nullopt;
    }
    tail = line.substr(location->end);
    if (!tail.empty() && !tail.starts_with(" (BuildId: ")) {
        return std::nullopt;
    }
    return location;
}

// The summary's place: "SUMMARY: AddressSanitizer: KIND (MODULE+0x...) ".
const std::string summary = "SUMMARY: ";

std::optional<Location> summary_location(const std::string& line,
                                         const std::vector<std::string>& modules, size_t& at)
{
    if (!line.starts_with(summary)) {
        return std::nullopt;
    }
    // Every " (" after the prefix is tried, so an earlier parenthesis that is not a module
    // location does not stop the search. AT is left on the space before the match, which
    // symbolized() keeps, or npos when there is none.
    for (at = line.find(" (", summary.size()); at != std::string::npos; at = line.find(" (", at + 1)) {
        std::optional<Location> location = location_at(line, at + 1, modules);
        if (location) {
            return location;
        }
    }
    return std::nullopt;
}

// The sanitizer's "in FUNCTION" ("%F"), and its "FILE:LINE" or the module
// and offset when the file is not known ("%L").
std::string function_words(const Symbol& place)
{
    return place.function.empty() ? "" : "in " + place.function;
}

std::string location_words(const Symbol& place, const Location& location, const std::string& tail)
{
    // With no file only the function is known, so the module, offset and any BuildId stay as
    // printed.
    if (place.file.empty()) {
        return "(" + location.module + "+0x" + location.offset + ")" + tail;
    }
    return place.file + ":" + place.line;
}

bool known(const std::vector<Symbol>& places)
{
    // A place worth writing names a function or a file; one that knows neither leaves the frame as
    // the sanitizer printed it.
    for (const Symbol& place : places) {
        if (!place.function.empty() || !place.file.empty()) {
            return true;
        }
    }
    return false;
}

// A symbolizer's location: "FILE:LINE", "FILE:LINE:COLUMN", or "??:0" and
// "FILE:?" when it knows no line.
void read_location(std::string text, Symbol& place)
{
    // For "bmi.c:11:9 (discriminator 2)" the discriminator goes, the last colon splits off "9",
    // and since "bmi.c:11" ends in digits the file is "bmi.c" and the line "11:9".
    size_t discriminator = text.find(" (discriminator ");
    if (discriminator != std::string::npos) {
        text.erase(discriminator);
    }
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return;
    }
    std::string file = text.substr(0, colon), line = text.substr(colon + 1);
    size_t before = file.rfind(':');
    if (before != std::string::npos && before > 0 && all_digits(file.substr(before + 1))) {
        line = file.substr(before + 1) + ":" + line;
        file.erase(before);
    }
    if (file == "??" || !all_digits(line.substr(0, line.find(':'))) || line.starts_with("0")) {
        return;
    }
    place.file = file;
    place.line = line;
}

}  // namespace

std::vector<std::uint64_t> offsets_in(const std::string& text, const std::vector<std::string>& modules)
{
    std::vector<std::uint64_t> offsets;
    // A linear search for a repeat keeps each offset once, in first-seen order.
    auto add = [&offsets](std::uint64_t offset) {
        for (std::uint64_t known : offsets) {
            if (known == offset) {
                return;
            }
        }
        offsets.push_back(offset);
    };
    for (std::string_view piece : lines_of(text)) {
        std::string line(piece.substr(0, piece.find('\n')));
        std::optional<Frame> frame = frame_of(line);
        std::string tail;
        size_t at = 0;
        // A frame line is tested only as a frame; any other line only as a possible summary.
        std::optional<Location> location = frame ? unsymbolized(line, *frame, modules, tail)
                                                 : summary_location(line, modules, at);
        if (location) {
            add(location->value);
        }
    }
    return offsets;
}

Places places_in(const std::string& output)
{
    Places places;
    std::vector<Symbol>* current = nullptr;
    std::optional<std::string> function;
    for (std::string_view piece : lines_of(output)) {
        std::string line(piece.substr(0, piece.find('\n')));
        if (line.empty()) {
            continue;
        }
        // An identifier never starts with a digit: "0x..." is an address.
        if (line.starts_with("0x") && all_hex(line.substr(2)) && line.size() <= 18) {
            // At most 16 hex digits fit in 64 bits. A repeated address reuses its entry, so its
            // calls are appended to the earlier ones.
            current = &places[std::stoull(line.substr(2), nullptr, 16)];
            function.reset();
            continue;
        }
        // Lines before the first address belong to no entry.
        if (current == nullptr) {
            continue;
        }
        if (!function) {
            function = line == "??" ? "" : line;
            continue;
        }
        Symbol place;
        place.function = *function;
        // An unknown location leaves file and line empty; the call is still kept for its function.
        read_location(line, place);
        current->push_back(place);
        function.reset();
    }
    return places;
}

std::string symbolized(const std::string& text, const std::vector<std::string>& modules,
                       const Places& places)
{
    std::string result;
    result.reserve(text.size());
    int shift = 0;    // frames added to this stack so far by inlined calls
    for (std::string_view piece : lines_of(text)) {
        bool newline = piece.ends_with('\n');
        // The line end is put back only if it was there, so a last line without one stays that
        // way.
        std::string line(piece.substr(0, piece.size() - (newline ? 1 : 0)));
        std::string eol = newline ? "\n" : "";

        std::optional<Frame> frame = frame_of(line);
        if (!frame) {
            // A stack is a run of frames; whatever follows is not one.
            shift = 0;
            size_t at = 0;
            std::optional<Location> location = summary_location(line, modules, at);
            auto found = location ? places.find(location->value) : places.end();
            std::string tail;
            if (location) {
                tail = line.substr(location->end);
                // The summary ends with spaces after ')'; they are trimmed before the BuildId
                // test.
                tail.erase(tail.find_last_not_of(' ') + 1);
            }
            // Left as printed when the offset is unknown, nothing is known of it, or something
            // other than a BuildId follows.
            if (found == places.end() || !known(found->second) ||
                !(tail.empty() || tail.starts_with(" (BuildId: "))) {
                result += line + eol;
                continue;
            }
            // "%L %F" of the innermost call; clang's BuildId stays with a module.
            const Symbol& place = found->second.front();
            // Text up to and including the space before '(' is kept. With main at bmi.c:11,
            // "SUMMARY: AddressSanitizer: KIND (/p/bmi+0xe4ef1) " becomes "SUMMARY:
            // AddressSanitizer: KIND bmi.c:11 in main".
            result += line.substr(0, at + 1) + location_words(place, *location, tail) + " " +
                      function_words(place) + eol;
            continue;
        }
        if (frame->number == 0) {
            // Frame #0 starts a new stack, so earlier expansions no longer shift its numbers.
            shift = 0;
        }
        std::string tail;
        std::optional<Location> location = unsymbolized(line, *frame, modules, tail);
        auto found = location ? places.find(location->value) : places.end();
        if (found == places.end() || !known(found->second)) {
            // An unknown frame keeps its text from the space after "#N" on, with only its number
            // shifted.
            result += frame->indent + "#" + std::to_string(frame->number + shift) +
                      line.substr(line.find(' ', frame->indent.size())) + eol;
            continue;
        }
        const std::vector<Symbol>& calls = found->second;
        // Each inlined call becomes a frame of its own at the same address, innermost first.
        for (size_t i = 0; i < calls.size(); ++i) {
            result += frame->indent + "#" + std::to_string(frame->number + shift + static_cast<int>(i)) +
                      " " + frame->address + " " + function_words(calls[i]) + " " +
                      location_words(calls[i], *location, tail) + eol;
        }
        // A frame #1 with three calls prints #1 to #3, so the shift grows by 2 and the next frame,
        // #2, prints as #4.
        shift += static_cast<int>(calls.size()) - 1;
    }
    return result;
}

}  // namespace check
