#include "explain.h"

#include <string.h>

#include <filesystem>
#include <regex>

#include "source.h"

namespace check {

namespace {

// The part of PATH a learner knows: the name as they gave it, if it is one.
std::string as_given(const std::string& path, const Texts& texts)
{
    for (const auto& [source, text] : texts) {
        if (path == source || std::filesystem::path(path).filename() ==
                                  std::filesystem::path(source).filename()) {
            return std::filesystem::path(source).filename().string();
        }
    }
    return "";
}

// The first place in ERR, from START on, that lies in one of SOURCES;
// frames look like "#0 0x... in main /path/bmi.c:12:5".
Place place_in(const std::string& err, size_t start, const Texts& sources)
{
    static const std::regex frame(" in [^ ]+ ([^ :\\n]+):(\\d+)");
    auto begin = std::sregex_iterator(err.begin() + static_cast<long>(start), err.end(), frame);
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        std::string file = as_given((*it)[1], sources);
        if (!file.empty()) {
            return {file, std::stoi((*it)[2])};
        }
    }
    return {};
}

// What UndefinedBehaviorSanitizer's "runtime error: WHAT" names.
Finding undefined_behaviour(const std::string& what)
{
    if (what.find("signed integer overflow") != std::string::npos ||
        what.find("negation of") != std::string::npos) {
        return {"signed-overflow"_words};
    }
    if (what.find("division by zero") != std::string::npos) {
        return {"division-by-zero"_words};
    }
    if (what.find("insufficient space") != std::string::npos) {
        return {what.starts_with("store") ? "writes-past-array"_words : "reads-past-array"_words};
    }
    if (what.find("out of bounds") != std::string::npos) {
        return {"index-out-of-bounds"_words};
    }
    if (what.find("null pointer") != std::string::npos) {
        return {"null-pointer"_words};
    }
    if (what.find("shift") != std::string::npos) {
        return {"shift-too-wide"_words};
    }
    return {"undefined-behaviour"_words, {}, {what}};
}

// What AddressSanitizer's "ERROR: AddressSanitizer: KIND" names; AT is where
// its report starts in ERR.
Finding memory_error(const std::string& kind, const std::string& err, size_t at)
{
    if (kind.ends_with("buffer-overflow")) {
        return {err.find("WRITE of size", at) != std::string::npos ? "writes-past-array"_words
                                                                   : "reads-past-array"_words};
    }
    if (kind == "heap-use-after-free") {
        return {"use-after-free"_words};
    }
    if (kind == "attempting" && err.find("double-free"_words, at) != std::string::npos) {
        return {"double-free"_words};
    }
    if (kind == "SEGV") {
        // An address in the first page: a null pointer, or a field of what
        // one points to (a FILE's, inside the C library).
        static const std::regex address("on unknown address (0x[0-9a-f]+)");
        std::smatch m;
        std::string rest = err.substr(at);
        bool null = std::regex_search(rest, m, address) && std::stoull(m[1], nullptr, 16) < 4096;
        return {null ? "null-pointer"_words : "wild-pointer"_words};
    }
    if (kind == "stack-overflow") {
        return {"stack-overflow"_words};
    }
    if (kind.starts_with("stack-use-after")) {
        return {"stack-use-after-return"_words};
    }
    return {"memory-error"_words, {}, {kind}};
}

}  // namespace

// The learner's line at PLACE, or "".
std::string line_at(const Place& place, const Texts& texts)
{
    auto found = texts.find(place.file);
    return found == texts.end() ? "" : std::string(line_of(found->second, place.line));
}

// FOUND made precise by the learner's line where the report starts and by
// the function the program was in when it happened: most crashes of
// learners' programs happen inside the C library.
Finding likely_cause(Finding found, const std::string& err, size_t at, const std::string& line)
{
    static const std::regex first_frame("#0 0x[0-9a-f]+ in ([A-Za-z_0-9]+)");
    static const std::regex file_call("\\bf(gets|getc|scanf|read|write|close|printf|puts|putc|eof|seek|tell)\\s*\\(|\\brewind\\s*\\(");
    static const std::regex string_call("\\b(s?printf|puts|str(cpy|cat|len|cmp|ncpy|ncat))\\s*\\(");
    static const std::regex copy_call("\\b(str(n?cpy|n?cat)|s?scanf|gets|sprintf|memcpy)\\s*\\(");
    static const std::regex array("\\[(\\d+), (\\d+)\\) '([A-Za-z_0-9]+)'");
    std::smatch m;
    std::string function = std::regex_search(err.begin() + static_cast<long>(at), err.end(), m, first_frame)
                               ? m[1].str() : "";
    if (found.kind == "null-pointer" && (std::regex_search(line, file_call) || function.starts_with("_IO_"))) {
        found.kind = "unchecked-fopen"_words;
    } else if (found.kind == "null-pointer" && std::regex_search(line, string_call)) {
        found.kind = "null-string"_words;
    } else if (found.kind == "writes-past-array" && std::regex_search(line, copy_call) &&
               std::regex_search(err.begin() + static_cast<long>(at), err.end(), m, array)) {
        long size = std::stol(m[2]) - std::stol(m[1]);
        found.kind = "string-too-long"_words;
        found.args = {m[3], std::to_string(size), std::to_string(size - 1)};
    }
    return found;
}

Finding sanitizer_finding(const std::string& err, const Texts& sources)
{
    std::smatch m;
    // UndefinedBehaviorSanitizer: "bmi.c:12:9: runtime error: ..."
    static const std::regex ub("([^ \\n:]+):(\\d+):\\d+: runtime error: ([^\\n]*)");
    static const std::regex asan("ERROR: AddressSanitizer: ([A-Za-z-]+)");
    Finding found;
    if (std::regex_search(err, m, ub)) {
        found = undefined_behaviour(m[3]);
        std::string file = as_given(m[1], sources);
        if (!file.empty()) {
            found.place = {file, std::stoi(m[2])};
        }
    } else if (size_t at = err.find("ERROR: LeakSanitizer: detected memory leaks");
               at != std::string::npos) {
        found = {"memory-not-freed"_words, place_in(err, at, sources)};
    } else if (std::regex_search(err, m, asan)) {
        size_t at = static_cast<size_t>(m.position(0));
        found = memory_error(m[1], err, at);
        found.place = place_in(err, at, sources);
        found = likely_cause(found, err, at, line_at(found.place, sources));
    } else {
        return {};
    }
    found.evidence = err;
    found.hint = true;
    return found;
}

std::string signal_name(int signal)
{
    const char* name = strsignal(signal);
    return name ? name : std::to_string(signal);
}

}  // namespace check
