#include "explain.h"

#include <string.h>

#include <filesystem>
#include <regex>

namespace check {

namespace {

// The part of PATH a learner knows: the name as they gave it, if it is one.
std::string as_given(const std::string& path, const std::vector<std::string>& sources)
{
    for (const std::string& source : sources) {
        if (path == source || std::filesystem::path(path).filename() ==
                                  std::filesystem::path(source).filename()) {
            return std::filesystem::path(source).filename().string();
        }
    }
    return "";
}

// The first place in ERR, from START on, that lies in one of SOURCES;
// frames look like "#0 0x... in main /path/bmi.c:12:5".
Place place_in(const std::string& err, size_t start, const std::vector<std::string>& sources)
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
        return {err.find("address 0x000000000000", at) != std::string::npos ? "null-pointer"_words
                                                                             : "wild-pointer"_words};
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

Finding sanitizer_finding(const std::string& err, const std::vector<std::string>& sources)
{
    std::smatch m;
    // UndefinedBehaviorSanitizer: "bmi.c:12:9: runtime error: ..."
    static const std::regex ub("([^ \\n:]+):(\\d+):\\d+: runtime error: ([^\\n]*)");
    static const std::regex asan("ERROR: AddressSanitizer: ([a-z-]+)");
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
