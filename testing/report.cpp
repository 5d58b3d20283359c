/*
 * Writes the report file and reads it back. report appends one record per call, in the kind,
 * fields and "." layout, opening the file anew each time. parse_report walks the same layout by
 * lengths rather than by lines, so field bytes may hold anything. It stops at the first record cut
 * short. Record::get and test_name serve writers and readers of those records.
 */
#include "report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace course {

std::string Record::get(const std::string& name) const
{
    // The first field named NAME wins, so a later field with the same name is never returned.
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

std::string test_name(const std::string& program, const std::string& label)
{
    std::string name = label.empty() ? program : program + "_" + label;
    // Every byte outside ASCII letters and digits becomes '_'. For example, program "sum" and
    // label "odd numbers" give "sum_odd numbers", then "sum_odd_numbers"; an empty label leaves
    // the program's name alone.
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     (c >= '0' && c <= '9');
        if (!plain) {
            c = '_';
        }
    }
    return name;
}

bool reporting()
{
    const char* path = std::getenv("COURSE_REPORT");
    // A variable that is set but empty counts as unset.
    return path != nullptr && *path != '\0';
}

void report(const Record& record)
{
    if (!reporting()) {
        return;
    }
    std::string text = record.kind + "\n";
    for (const auto& [name, value] : record.fields) {
        // The length lets the bytes that follow hold newlines or a lone "." line. For example,
        // value "a\nb" is written as "out 3\na\nb\n".
        text += name + " " + std::to_string(value.size()) + "\n" + value + "\n";
    }
    text += ".\n";
    // One write of the whole record: a test killed mid-way leaves whole
    // records behind it.
    int fd = open(std::getenv("COURSE_REPORT"), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        // A failed or zero-byte write stops here, and the rest of the record is not written.
        if (put <= 0) {
            break;
        }
        done += static_cast<size_t>(put);
    }
    close(fd);
}

std::vector<Record> parse_report(const std::string& text)
{
    std::vector<Record> records;
    size_t at = 0;
    auto line = [&](std::string& into) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            return false;
        }
        into = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string head;
    while (line(head)) {
        Record record{head, {}};
        bool whole = false;
        std::string field;
        while (line(field)) {
            if (field == ".") {
                whole = true;
                break;
            }
            // The last space splits the line, so a name may hold spaces and only the figure after
            // it is the length.
            size_t space = field.rfind(' ');
            if (space == std::string::npos) {
                break;
            }
            size_t length = std::strtoul(field.c_str() + space + 1, nullptr, 10);
            // A length that reaches past the text, counting one more byte for the newline after
            // the bytes, means the record was cut short.
            if (at + length + 1 > text.size()) {
                break;
            }
            record.add(field.substr(0, space), text.substr(at, length));
            at += length + 1;
        }
        // A record without its "." line ends the parse, and nothing after it is read.
        if (!whole) {
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace course
