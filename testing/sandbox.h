// A fresh folder tree for a test of programs that read and write files.
//
// The tree holds one folder per program, side by side as in the build, so
// a program run in its folder here reaches a sibling's file through
// "../NAME/FILE".  Each test makes its own tree and sees only what its own
// runs left there; the tree is removed when the Sandbox goes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run.h"

namespace course {

class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // The root of the tree.
    const std::string& root() const { return folder_.path(); }

    // The folder of the program NAME in the tree, made on first use.
    std::string dir(const std::string& name) const;

    // Copies the data files or folders ITEMS of the program NAME from its
    // build folder into its folder here.  Only what is named is copied, so
    // files that a run left in the build folder stay out.
    void copy_data(const std::string& name, const std::vector<std::string>& items) const;

    // Runs NAME with its folder here as the working folder.
    Result run(const std::string& name, const std::string& input = "") const;

    // Files by their path from the root, such as "book-csv-write/data.csv".
    // write makes the folders on the way; read of a file that is not there
    // fails the test and gives "".
    void write(const std::string& path, const std::string& bytes) const;
    std::string read(const std::string& path) const;
    // A text file as the program whose folder holds it meant it: from a
    // Windows program, which writes in text mode, with each CR LF read back
    // as LF; from any other, every byte as it is.
    std::string read_text(const std::string& path) const;
    bool exists(const std::string& path) const;
    void make_folder(const std::string& path) const;

    // Whether the file at PATH holds BYTES because the test put them there
    // (write or copy_data), so no program has written it since.
    bool placed_as(const std::string& path, const std::string& bytes) const;
    // The files in PATH's folder that the test did not put there: what the
    // programs wrote, by their path from the root.
    std::vector<std::string> written_beside(const std::string& path) const;

private:
    TemporaryFolder folder_{"course"};
    // What the test put in the tree, by path from the root: the bytes it
    // wrote, or nullopt for a file it copied.
    mutable std::map<std::string, std::optional<std::string>> placed_;
};

// Every byte of the file at PATH; "" and a failed test if it cannot be read.
std::string read_file(const std::string& path);

// Bytes shown as "01 00 FF", so that a difference is easy to find.
std::string hex(const std::string& bytes);

// The bytes that "01 00 FF" shows: hex read back, so that a test can write
// a file's bytes as they are shown.
std::string from_hex(const std::string& text);

// How a written file is compared: a text file as its program's text mode
// wrote it (line ends undone for a Windows program), shown as text or, where
// odd bytes matter, as hex; a raw-byte file exactly, shown as hex.
enum class FileKind { text, text_hex, raw };

// Checks that the file at PATH in BOX holds exactly BYTES.  A raw-byte
// file's LAYOUT names its records for a report ("person", "book",
// "int32 array", "float64 array"), so that a difference can be shown as the
// record and field it falls in.
void expect_file(const Sandbox& box, const std::string& path, const std::string& bytes,
                 FileKind kind = FileKind::text, const std::string& layout = "");

}  // namespace course
