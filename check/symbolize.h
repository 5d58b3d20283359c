// The places in a learner's program that a sanitizer's report names.
//
// The learner's program runs with the sanitizers' own symbolizer off: it
// would inflate the compressed debug information of the C library for every
// report, which makes a crashing run several times slower.  Its reports then
// name each frame by module and offset,
//     #0 0x55e212768ef1  (/tmp/course-check-x/program/bmi+0xe4ef1)
// and the checker asks addr2line (or llvm-symbolizer) once, for the frames
// in the learner's own executable only, and writes them back as the
// sanitizer would have:
//     #0 0x55e212768ef1 in main /home/hanako/bmi.c:11
// Frames in the C library and elsewhere stay as they are.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace check {

// One function a symbolizer found at an address; an inlined call gives
// several, the innermost first.
struct Symbol {
    std::string function;  // "" when unknown
    std::string file;      // "" when unknown
    std::string line;      // "11", or "11:9" with a column
};

using Places = std::map<std::uint64_t, std::vector<Symbol>>;

// The offsets of the frames in TEXT that lie in one of MODULES, in the
// order they first appear, each once.
std::vector<std::uint64_t> offsets_in(const std::string& text, const std::vector<std::string>& modules);

// The places in the output of "addr2line -a -f -i" or
// "llvm-symbolizer -a -f -i": for each address, its line, then a function
// and a location per line of its inlined calls.
Places places_in(const std::string& output);

// TEXT with each frame in one of MODULES that PLACES knows written as
// the sanitizer's symbolizer writes it, inlined calls as frames of their
// own (the frames after them renumbered), and the summary line likewise.
std::string symbolized(const std::string& text, const std::vector<std::string>& modules,
                       const Places& places);

}  // namespace check
