/*
 * Builds the Sandbox's tree on a temporary folder, with every path taken relative to root(). Each
 * file the test itself puts there, through write or copy_data, is recorded in placed_ so that
 * placed_as and written_beside can later tell it from what the programs wrote. Problems become
 * non-fatal gtest failures, after which the member goes on or returns an empty value. expect_file
 * joins these: it reads the file as its kind asks, adds a report record when reporting is on, then
 * checks the bytes.
 */
#include "sandbox.h"

#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace course {

Sandbox::Sandbox()
{
    // An empty root means the temporary folder could not be made; the test fails but the Sandbox
    // is still built.
    if (root().empty()) {
        ADD_FAILURE() << "cannot make a temporary folder in " << fs::temp_directory_path();
    }
}

std::string Sandbox::dir(const std::string& name) const
{
    fs::path folder = fs::path(root()) / name;
    // With an error_code, create_directories does not throw, and an existing folder is no error,
    // so repeated calls for one NAME are harmless.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        ADD_FAILURE() << "cannot make " << folder << ": " << ec.message();
    }
    return folder.string();
}

void Sandbox::copy_data(const std::string& name,
                        const std::vector<std::string>& items) const
{
    std::string from = program_dir(name);
    // program_dir gives "" when no program of that name is found, and then nothing can be copied.
    if (from.empty()) {
        ADD_FAILURE() << "no program named " << name;
        return;
    }
    std::string to = dir(name);
    for (const std::string& item : items) {
        std::error_code ec;
        fs::path source = fs::path(from) / item;
        if (!fs::exists(source, ec)) {
            ADD_FAILURE() << name << " has no " << item << " in " << from;
            // A missing item fails the test, but the other items are still copied.
            continue;
        }
        // recursive copies a folder item whole; overwrite_existing lets a second copy replace the
        // first.
        fs::copy(source, fs::path(to) / item,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            ADD_FAILURE() << "cannot copy " << source << ": " << ec.message();
        }
        // Copied entries get nullopt rather than their bytes. Keys are generic (forward-slash)
        // paths from the root, the same form written_beside compares against.
        placed_[(fs::path(name) / item).generic_string()] = std::nullopt;
        // For a plain-file item, the iterator sets ec and yields nothing, so only the item itself
        // is recorded.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(to) / item, ec)) {
            placed_[fs::relative(entry.path(), root(), ec).generic_string()] = std::nullopt;
        }
    }
}

Result Sandbox::run(const std::string& name, const std::string& input) const
{
    Options options;
    // dir makes the folder first, so the program is never started in a folder that does not exist.
    options.cwd = dir(name);
    return course::run(name, input, options);
}

void Sandbox::write(const std::string& path, const std::string& bytes) const
{
    fs::path file = fs::path(root()) / path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // binary keeps every byte as given, and trunc drops any longer earlier content.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    // Checked after close, so an error that shows only when the buffer is written out still fails
    // the test.
    if (!stream) {
        ADD_FAILURE() << "cannot write " << file;
    }
    placed_[fs::path(path).generic_string()] = bytes;
}

std::string Sandbox::read(const std::string& path) const
{
    return read_file((fs::path(root()) / path).string());
}

std::string Sandbox::read_text(const std::string& path) const
{
    // The first part of PATH is the program's folder: for "fixture/out.txt" it is "fixture", which
    // decides whether line ends are undone.
    std::string program = fs::path(path).begin()->string();
    std::string bytes = read(path);
    return windows_program(program) ? from_text_mode(bytes) : bytes;
}

bool Sandbox::exists(const std::string& path) const
{
    std::error_code ec;
    return fs::exists(fs::path(root()) / path, ec);
}

void Sandbox::make_folder(const std::string& path) const
{
    std::error_code ec;
    fs::create_directories(fs::path(root()) / path, ec);
    if (ec) {
        ADD_FAILURE() << "cannot make " << path << ": " << ec.message();
    }
}

bool Sandbox::placed_as(const std::string& path, const std::string& bytes) const
{
    auto found = placed_.find(fs::path(path).generic_string());
    // A copied file holds nullopt, which never equals a string, so only a file made by write can
    // be placed_as anything.
    return found != placed_.end() && found->second == bytes;
}

std::vector<std::string> Sandbox::written_beside(const std::string& path) const
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator((fs::path(root()) / path).parent_path(), ec)) {
        std::string file = fs::relative(entry.path(), root(), ec).generic_string();
        // Skips PATH itself, folders, and anything the test placed, even if a program changed it
        // since.
        if (entry.is_regular_file() && file != fs::path(path).generic_string() && !placed_.contains(file)) {
            files.push_back(file);
        }
    }
    // Sorted, since directory order is unspecified.
    std::sort(files.begin(), files.end());
    return files;
}

std::string read_file(const std::string& path)
{
    std::error_code ec;
    std::ifstream stream(path, std::ios::binary);
    // The regular-file test makes a folder at PATH fail as well.
    if (!fs::is_regular_file(path, ec) || !stream) {
        ADD_FAILURE() << "cannot read " << path;
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::string hex(const std::string& bytes)
{
    std::string text;
    for (unsigned char byte : bytes) {
        char pair[4];
        // unsigned char keeps 0xFF as "FF"; four chars hold two digits and the terminating null.
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += text.empty() ? "" : " ";
        text += pair;
    }
    return text;
}

std::string from_hex(const std::string& text)
{
    std::string bytes;
    // Steps by three, two digits and a blank; "01 00 FF" (8 chars) is read at 0, 3 and 6.
    for (size_t at = 0; at + 1 < text.size(); at += 3) {
        bytes += static_cast<char>(std::stoi(text.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

void expect_file(const Sandbox& box, const std::string& path, const std::string& bytes,
                 FileKind kind, const std::string& layout)
{
    // text_hex and raw are compared as hex, so a difference is shown byte by byte.
    bool binary = kind != FileKind::text;
    bool there = fs::is_regular_file(fs::path(box.root()) / path);
    std::string actual;
    // A missing file is not read, so it fails only as "was not written", not also as "cannot
    // read".
    if (there) {
        actual = kind == FileKind::raw ? box.read(path) : box.read_text(path);
    }
    if (reporting()) {
        Record record{"file", {}};
        record.add("path", path);
        record.add("expected", bytes);
        record.add("actual", actual);
        record.add("exists", there ? "1" : "0");
        record.add("binary", binary ? "1" : "0");
        record.add("layout", layout);
        // untouched marks a file still holding exactly what the test placed, meaning no program
        // wrote it.
        record.add("untouched", there && box.placed_as(path, actual) ? "1" : "0");
        std::string beside;
        for (const std::string& file : box.written_beside(path)) {
            beside += file + "\n";
        }
        record.add("beside", beside);
        record.add("passed", there && actual == bytes ? "1" : "0");
        report(record);
    }
    ReportedCheck reported;
    EXPECT_TRUE(there) << path << " was not written";
    if (binary) {
        EXPECT_EQ(hex(actual), hex(bytes)) << path;
    } else {
        EXPECT_EQ(actual, bytes) << path;
    }
}

}  // namespace course
