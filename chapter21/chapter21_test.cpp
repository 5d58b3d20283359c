// Chapter 21 reads and writes files.  Every test runs its programs in a
// fresh tree of sibling folders (course::Sandbox), so it sees only the files
// it put there and the files its own runs left.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "course_test.h"
#include "sandbox.h"

namespace {

using course::from_hex;
using course::hex;
using course::Sandbox;

// The message each program writes with fputs when an fopen fails. It has no newline because fputs
// adds none, so the expected error output must match these bytes exactly.
const std::string cannot_open = "★ファイルを開けません";

// Files by their path from the root of the tree, with their bytes.
using Files = std::vector<std::pair<std::string, std::string>>;

// Writes the pairs in vector order, so if a path appears twice the later bytes are the ones left.
void put(const Sandbox& box, const Files& files)
{
    for (const auto& [path, bytes] : files) {
        box.write(path, bytes);
    }
}

// Expects a run that printed nothing, with the result's other expectations left at expect_result's
// defaults.
void expect_quiet(const course::Result& r)
{
    course::expect_result(r, "");
}

// Expects empty printed output, the cannot_open text and status 1, which is what the programs'
// fputs-then-exit(1) branch produces.
void expect_cannot_open(const course::Result& r)
{
    course::expect_result(r, "", cannot_open, 1);
}

// Supplies the zero bytes that pad text fields and fill records.
std::string zeros(size_t count)
{
    return std::string(count, '\0');
}

// A count of zero or less gives an empty string.
std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; i++) {
        text += piece;
    }
    return text;
}

// A book record as the catalogue files hold it, with every byte that
// carries nothing zero.
std::string book_record(const std::string& title, const std::string& author,
                        const std::string& numbers)
{
    // Builds the 212-byte layout that book-csv-to-binary writes. The title and the author are each
    // padded to 100 bytes, then come the nine bytes of year, price and flag, then the three fill
    // bytes. Each name must be at most 100 bytes, or the subtraction wraps. For example, 実践統計学 is
    // 15 UTF-8 bytes, so 85 zeros follow it.
    return title + zeros(100 - title.size()) + author + zeros(100 - author.size()) +
           from_hex(numbers) + zeros(3);
}

// The numbers are little-endian. F0 07 00 00 is 0x07F0, which is 2032, E8 03 00 00 is 1000, and 01
// is the true flag.
const std::string book1 = book_record("プログラミング入門", "海野 湊", "F0 07 00 00 E8 03 00 00 01");
const std::string book2 = book_record("実践統計学", "早瀬 美空", "EC 07 00 00 DC 05 00 00 00");
const std::string book3 = book_record("データサイエンス門", "氷室 圭吾", "F3 07 00 00 B0 04 00 00 01");

// The exact output of book-csv-write, 147 bytes with no line break. The three books take 51, 42
// and 54 bytes, each counting its five commas.
const std::string catalogue_csv =
    "プログラミング入門,海野 湊,2032,1000,1,"
    "実践統計学,早瀬 美空,2028,1500,0,"
    "データサイエンス門,氷室 圭吾,2035,1200,1,";

// What book-array-print shows for the three books: fields separated by two spaces, and the flag
// printed as 1 or 0.
const std::string catalogue_lines =
    "プログラミング入門  海野 湊  2032  1000  1\n"
    "実践統計学  早瀬 美空  2028  1500  0\n"
    "データサイエンス門  氷室 圭吾  2035  1200  1\n";

// The person file as person-list-write writes it: single spaces, and six decimals from %f.
const std::string three_person_lines =
    "岬野一歩 21 185.800000 73.500000\n"
    "霧島巧 20 177.100000 66.000000\n"
    "柚木凛 22 168.200000 48.900000\n";

// The same three people as a reader prints them, with two spaces between fields.
const std::string three_persons_printed =
    "岬野一歩  21  185.800000  73.500000\n"
    "霧島巧  20  177.100000  66.000000\n"
    "柚木凛  22  168.200000  48.900000\n";

// ---------------------------------------------------------------------------
// Writers: each leaves exactly its bytes, in place of whatever was there.

struct Written {
    std::string program;
    std::string label;
    std::string file;     // what it writes, from the root of the tree
    std::string bytes;    // all that the file holds afterwards
    // A raw-byte file's record layout ("int32 array", "person"...), compared
    // as hex; "" for a text file.
    std::string layout = "";
    std::vector<std::string> data = {};  // what it needs from its build folder
};

// Byte counts follow from the layouts. Nine 4-byte ints make 36 bytes, and five 8-byte doubles
// make 40. The person record is 100 name bytes, a 4-byte int (15 00 00 00 is 21) and two 8-byte
// doubles, 120 bytes in all. create-file-in-folder gets its docs folder from the build folder, or
// its open would fail.
const Written written[] = {
    {"create-data-file", "empty data txt", "create-data-file/data.txt", ""},
    {"create-file-in-folder", "empty data txt in docs",
     "create-file-in-folder/docs/data.txt", "", "", {"docs"}},
    {"person-text-write", "one person line", "person-text-write/data.txt",
     "海野湊 21 175.000000 68.500000\n"},
    {"person-list-write", "three person lines", "person-list-write/person.txt",
     three_person_lines},
    {"title-list-write", "five titles one per line", "title-list-write/data.txt",
     "水車小屋\n春の雪解け\n灯台守\n即興詩人\n高瀬舟\n"},
    {"int-array-dump", "nine ints in 36 bytes", "int-array-dump/array.dat",
     from_hex("01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 "
              "06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00"),
     "int32 array"},
    {"double-array-dump", "five doubles in 40 bytes", "double-array-dump/array.dat",
     from_hex("00 00 00 00 00 00 F8 3F 9A 99 99 99 99 99 C9 3F "
              "9A 99 99 99 99 99 01 40 00 00 00 00 00 00 FC 3F "
              "7B 14 AE 47 E1 7A D4 3F"),
     "float64 array"},
    {"person-record-dump", "one record in 120 bytes", "person-record-dump/person.dat",
     from_hex("76 6F 72 6E") + zeros(96) +
         from_hex("15 00 00 00 00 00 00 00 00 F0 65 40 9A 99 99 99 99 19 4E 40"),
     "person"},
    {"book-csv-write", "three books in 147 bytes", "book-csv-write/data.csv",
     catalogue_csv},
};

// The old file is 1001 bytes, longer than any expected output here (at most 147). Any part of it
// not truncated away would therefore show up in the comparison.
void leave_exactly_their_bytes_in_place_of_an_old_file(const Written& w)
{
    Sandbox box;
    box.copy_data(w.program, w.data);
    // Placed before the run so that a program which appended, or wrote without truncating, would
    // fail this check.
    box.write(w.file, std::string(1000, 'x') + "\n");
    expect_quiet(box.run(w.program));
    course::expect_file(box, w.file, w.bytes,
                        w.layout.empty() ? course::FileKind::text : course::FileKind::raw, w.layout);
}

COURSE_TESTS(Files, Writers, LeaveExactlyTheirBytesInPlaceOfAnOldFile, written,
             leave_exactly_their_bytes_in_place_of_an_old_file);

// ---------------------------------------------------------------------------
// Every program that writes a file fails in one way when it cannot: a
// folder of the output's name stops the open even for root.

struct Blocked {
    std::string program;
    std::string label;
    Files inputs;        // what it reads, present, so only the output fails
    std::string output;  // made a folder
};

const Blocked blocked[] = {
    {"create-data-file", "data txt", {}, "create-data-file/data.txt"},
    {"create-file-in-folder", "no docs folder", {}, ""},
    {"create-file-in-folder", "docs is a file", {{"create-file-in-folder/docs", "x"}}, ""},
    {"person-text-write", "data txt", {}, "person-text-write/data.txt"},
    {"person-list-write", "person txt", {}, "person-list-write/person.txt"},
    {"title-list-write", "data txt", {}, "title-list-write/data.txt"},
    {"story-char-copy", "copy txt", {{"story-char-copy/monogatari.txt", "物語\n"}},
     "story-char-copy/copy.txt"},
    {"story-line-copy", "copy txt", {{"story-text-print/monogatari.txt", "物語\n"}},
     "story-line-copy/copy.txt"},
    {"html-bracket-copy", "sample txt", {{"html-bracket-copy/sample.html", "<p>x</p>\n"}},
     "html-bracket-copy/sample.txt"},
    {"html-tag-strip", "sample txt", {{"html-bracket-copy/sample.html", "<p>x</p>\n"}},
     "html-tag-strip/sample.txt"},
    {"int-array-dump", "array dat", {}, "int-array-dump/array.dat"},
    {"double-array-dump", "array dat", {}, "double-array-dump/array.dat"},
    {"person-record-dump", "person dat", {}, "person-record-dump/person.dat"},
    {"book-csv-write", "data csv", {}, "book-csv-write/data.csv"},
    {"book-csv-to-binary", "book dat", {{"book-csv-write/data.csv", catalogue_csv}},
     "book-csv-to-binary/book.dat"},
    {"book-binary-to-array", "bookarray dat",
     {{"book-csv-to-binary/book.dat", book1 + book2 + book3}},
     "book-binary-to-array/bookarray.dat"},
};

// The input is written first and the folder is made second, so the only failing open is the
// output's.
void says_so_and_ends_with_status1(const Blocked& b)
{
    Sandbox box;
    put(box, b.inputs);
    if (!b.output.empty()) {
        box.make_folder(b.output);
    }
    expect_cannot_open(box.run(b.program));
}

COURSE_BAD_INPUT_TESTS(BadInputFiles, OutputCannotOpen, SaysSoAndEndsWithStatus1, blocked,
                       says_so_and_ends_with_status1);

// ---------------------------------------------------------------------------
// Every program that reads a file fails in one way without it, and one that
// copies never opens its output then: an earlier output stays as it was.

struct Missing {
    std::string program;
    std::string output;  // the file it writes, or "" for a program that prints
    std::string label = "";
};

// A row with an output file is checked twice: first that a failed run makes no output, then that
// it leaves an existing one untouched.
const Missing missing[] = {
    {"person-text-read-sibling", ""},
    {"person-text-read", ""},
    {"person-csv-read", ""},
    {"person-list-read", ""},
    {"person-csv-list-read", ""},
    {"story-text-print", ""},
    {"story-char-copy", "story-char-copy/copy.txt"},
    {"story-line-copy", "story-line-copy/copy.txt"},
    {"html-bracket-copy", "html-bracket-copy/sample.txt"},
    {"html-tag-strip", "html-tag-strip/sample.txt"},
    {"int-array-load", ""},
    {"person-record-load", ""},
    {"book-csv-to-binary", "book-csv-to-binary/book.dat"},
    {"book-binary-to-array", "book-binary-to-array/bookarray.dat"},
    {"book-array-print", ""},
};

// Two runs with no input. The first must create nothing. The second must leave the planted file
// byte for byte. This holds for book-csv-to-binary because its || condition opens book.dat only
// after data.csv has opened.
void says_so_and_leaves_an_old_output_alone(const Missing& m)
{
    Sandbox box;
    box.dir(m.program);
    expect_cannot_open(box.run(m.program));
    if (!m.output.empty()) {
        // Checked before anything is written to that path, so a file found here can only have come
        // from the failed run.
        EXPECT_FALSE(box.exists(m.output)) << "made " << m.output;
        std::string old = "an earlier run's output\n";
        box.write(m.output, old);
        expect_cannot_open(box.run(m.program));
        course::expect_file(box, m.output, old);
    }
}

COURSE_BAD_INPUT_TESTS(BadInputFiles, InputMissing, SaysSoAndLeavesAnOldOutputAlone, missing,
                       says_so_and_leaves_an_old_output_alone);

// ---------------------------------------------------------------------------
// Text record files

TEST(TextRecords, ReadingTheWritersLineFromBesideIt)
{
    Sandbox box;
    // The reader takes the writer's data.txt from the sibling folder, so no copy is needed.
    expect_quiet(box.run("person-text-write"));
    course::expect_result(box.run("person-text-read-sibling"),
                          "海野湊\n21\n175.000000\n68.500000\n");
}

TEST(TextRecords, ReadingACopyOfTheWritersList)
{
    Sandbox box;
    expect_quiet(box.run("person-list-write"));
    // person-list-read reads person.txt from its own folder, so the writer's file is copied there
    // first.
    box.write("person-list-read/person.txt", box.read("person-list-write/person.txt"));
    course::expect_result(box.run("person-list-read"), three_persons_printed);
}

TEST(TextRecords, CreatingTheFileInDocsNeedsOnlyTheFolder)
{
    Sandbox box;
    // The folder has to exist beforehand; the blocked case "no docs folder" shows the run fails
    // without it.
    box.make_folder("create-file-in-folder/docs");
    expect_quiet(box.run("create-file-in-folder"));
    course::expect_file(box, "create-file-in-folder/docs/data.txt", "");
}

// A reader run on the files given: what it prints.
struct Read {
    std::string program;
    std::string label;
    Files files;
    std::string out;
    std::vector<std::string> data = {};  // files copied from its build folder
};

const std::string person_printed = "海野湊\n21\n175.000000\n68.500000\n";
// What a person reader prints when its scan fills no field: an empty name and zeros.
const std::string nothing_read = "\n0\n0.000000\n0.000000\n";
// Thirty-three 3-byte kana make exactly the 99 bytes a %99 field can hold.
const std::string kana33 = repeat("あ", 33);  // 99 bytes

// Several rows show what happens after a failed conversion. When the name is cut at 99 bytes, the
// next byte is not a number, so every number stays 0. An empty CSV name field stops the scan
// before any number is read. For "名前 abc 1 2", the age fails on abc; the next loop takes abc as a
// name, 1 and 2 as height and weight, and weight stays 0.
const Read reads[] = {
    {"person-text-read", "its own data txt as built", {}, person_printed, {"data.txt"}},
    {"person-text-read", "its own file not the writers",
     {{"person-text-read/data.txt", "霧島巧 20 177.100000 66.000000\n"},
      {"person-text-write/data.txt", "海野湊 21 175.000000 68.500000\n"}},
     "霧島巧\n20\n177.100000\n66.000000\n"},
    {"person-text-read", "empty file", {{"person-text-read/data.txt", ""}}, nothing_read},
    {"person-text-read", "name without numbers", {{"person-text-read/data.txt", "名無し\n"}},
     "名無し\n0\n0.000000\n0.000000\n"},
    {"person-text-read", "name cut at 99 bytes",
     {{"person-text-read/data.txt", kana33 + "いう 21 175.0 68.5\n"}},
     kana33 + "\n0\n0.000000\n0.000000\n"},
    {"person-text-read-sibling", "line with other spacing",
     {{"person-text-write/data.txt", "  海野湊\t21\n175 68.5"}}, person_printed},
    {"person-csv-read", "its own data csv as built", {}, person_printed, {"data.csv"}},
    {"person-csv-read", "space kept in the name",
     {{"person-csv-read/data.csv", "海野 湊,21,175.0,68.5,"}},
     "海野 湊\n21\n175.000000\n68.500000\n"},
    {"person-csv-read", "first record only",
     {{"person-csv-read/data.csv", "岬野一歩,21,185.8,73.5,霧島巧,20,177.1,66.0,"}},
     "岬野一歩\n21\n185.800000\n73.500000\n"},
    {"person-csv-read", "empty file", {{"person-csv-read/data.csv", ""}}, nothing_read},
    {"person-csv-read", "empty name field", {{"person-csv-read/data.csv", ",21,175.0,68.5,"}},
     nothing_read},
    {"person-csv-read", "name cut at 99 bytes",
     {{"person-csv-read/data.csv", kana33 + "い,21,175.0,68.5,"}},
     kana33 + "\n0\n0.000000\n0.000000\n"},
    {"person-list-read", "its own person txt as built", {}, three_persons_printed,
     {"person.txt"}},
    {"person-list-read", "no line break at the end",
     {{"person-list-read/person.txt",
       three_person_lines.substr(0, three_person_lines.size() - 1)}},
     three_persons_printed},
    {"person-list-read", "empty file", {{"person-list-read/person.txt", ""}}, ""},
    {"person-list-read", "only blank lines", {{"person-list-read/person.txt", "\n \n\t\n"}},
     ""},
    {"person-list-read", "name without numbers", {{"person-list-read/person.txt", "名無し\n"}},
     "名無し  0  0.000000  0.000000\n"},
    {"person-list-read", "word where the age belongs",
     {{"person-list-read/person.txt", "名前 abc 1 2\n"}},
     "名前  0  0.000000  0.000000\n"
     "abc  1  2.000000  0.000000\n"},
    {"person-csv-list-read", "its own person csv as built", {}, three_persons_printed,
     {"person.csv"}},
    {"person-csv-list-read", "line break read into the next name",
     {{"person-csv-list-read/person.csv", "岬野一歩,21,185.8,73.5,\n霧島巧,20,177.1,66.0,"}},
     "岬野一歩  21  185.800000  73.500000\n"
     "\n霧島巧  20  177.100000  66.000000\n"},
    {"person-csv-list-read", "empty file", {{"person-csv-list-read/person.csv", ""}}, ""},
    {"person-csv-list-read", "stops at an empty name field",
     {{"person-csv-list-read/person.csv",
       "岬野一歩,21,185.8,73.5,,20,177.1,66.0,柚木凛,22,168.2,48.9,"}},
     "岬野一歩  21  185.800000  73.500000\n"},
    {"person-csv-list-read", "starts with a comma",
     {{"person-csv-list-read/person.csv", ",,,,"}}, ""},
    {"person-csv-list-read", "name without numbers",
     {{"person-csv-list-read/person.csv", "名無し"}}, "名無し  0  0.000000  0.000000\n"},
};

// The build-folder data is copied first and the given files written after, so a row's own file
// would replace a copied one of the same path.
void print_exactly(const Read& r)
{
    Sandbox box;
    box.copy_data(r.program, r.data);
    put(box, r.files);
    course::expect_result(box.run(r.program), r.out);
}

COURSE_TESTS(TextRecords, TextReaders, PrintExactly, reads, print_exactly);

// ---------------------------------------------------------------------------
// Character and line copying

// Where each program of the copying lesson reads and writes.
struct Route {
    std::string in;
    std::string out;  // "" for the console
};

// story-line-copy reads story-text-print's monogatari.txt. Any name not matched earlier,
// html-tag-strip included, gets the last route.
Route route_of(const std::string& program)
{
    if (program == "story-text-print") {
        return {"story-text-print/monogatari.txt", ""};
    }
    if (program == "story-char-copy") {
        return {"story-char-copy/monogatari.txt", "story-char-copy/copy.txt"};
    }
    if (program == "story-line-copy") {
        return {"story-text-print/monogatari.txt", "story-line-copy/copy.txt"};
    }
    if (program == "html-bracket-copy") {
        return {"html-bracket-copy/sample.html", "html-bracket-copy/sample.txt"};
    }
    return {"html-bracket-copy/sample.html", "html-tag-strip/sample.txt"};
}

struct Passed {
    std::string program;
    std::string label;
    std::string in;
    std::string out;  // what reaches the console or the output file
};

// Line lengths sit on both sides of 99 bytes: 250, 99, 98, 180, and a last line with no newline.
// Every piece must join back into the same text.
const std::string long_lines = std::string(250, 'x') + "\n" +
                               kana33 + "\n" +                   // 99 bytes, then its newline
                               std::string(98, 'y') + "\n" +     // fills the buffer exactly
                               repeat("長い行", 20) + "\n" +      // 180 bytes
                               "最後の行に改行はない";
// Thirteen bytes: 前 (3), a zero, 後 (3), a newline, and next with its newline (5). For the line
// readers, the piece is written only up to its zero byte, so 後 and its newline do not appear.
const std::string with_zero("前\0後\nnext\n", 13);
// The expected 104 comes from 200 − 96. A first piece of 99 bytes holds ab, the zero and 96 c's,
// and only ab of it is printed. The remaining 104 c's and the newline come through.
const std::string zero_in_long_line = std::string("ab\0", 3) + std::string(200, 'c') + "\n";
// Byte 255 appears before more text and at the very end, so it must not be taken for the end of
// the file.
const std::string with_255 = "a\xff\xff" "b\n\xff";

// Each of the 256 byte values once, in order. Doubled in the table, so the copy must go on past
// every value, 255 and 0 included.
const std::string every_byte = [] {
    std::string bytes;
    for (int b = 0; b < 256; b++) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}();

// In the html-bracket-copy row, the 20-byte length keeps the zero byte in the string. Only < and >
// change; CR, &lt;, 255 and the zero byte pass as they are.
const Passed passed[] = {
    {"story-text-print", "lines longer than 99 bytes", long_lines, long_lines},
    {"story-text-print", "empty file", "", ""},
    {"story-text-print", "zero byte ends its piece", with_zero, "前next\n"},
    {"story-text-print", "zero byte in a long line",
     zero_in_long_line, "ab" + std::string(104, 'c') + "\n"},
    {"story-text-print", "byte 255", with_255, with_255},
    {"story-line-copy", "lines longer than 99 bytes", long_lines, long_lines},
    {"story-line-copy", "empty file", "", ""},
    {"story-line-copy", "zero byte ends its piece", with_zero, "前next\n"},
    {"story-line-copy", "zero byte in a long line",
     zero_in_long_line, "ab" + std::string(104, 'c') + "\n"},
    {"story-line-copy", "byte 255", with_255, with_255},
    {"story-char-copy", "lines longer than 99 bytes", long_lines, long_lines},
    {"story-char-copy", "empty file", "", ""},
    {"story-char-copy", "zero bytes copied", with_zero, with_zero},
    {"story-char-copy", "byte 255 then more", with_255, with_255},
    {"story-char-copy", "every byte value twice", every_byte + every_byte,
     every_byte + every_byte},
    {"html-bracket-copy", "nested tags", "<p>Hello <b>World</b></p>",
     "[p]Hello [b]World[/b][/p]"},
    {"html-bracket-copy", "greater than in text", "a > b", "a ] b"},
    {"html-bracket-copy", "other bytes unchanged",
     std::string("<a href=\"x\">\r\n&lt;\xff\0<\n", 20),
     std::string("[a href=\"x\"]\r\n&lt;\xff\0[\n", 20)},
    {"html-bracket-copy", "empty file", "", ""},
    // The tag filter, row by row: outside a tag "<" opens one and every
    // other byte is written; inside, only ">" matters, and ends it.
    {"html-tag-strip", "nested tags", "<p>Hello <b>World</b></p>", "Hello World"},
    {"html-tag-strip", "greater than outside a tag", "a > b", "a > b"},
    {"html-tag-strip", "less than inside a tag", "<<a>b>c", "b>c"},
    {"html-tag-strip", "unclosed tag drops the rest", "x <y", "x "},
    {"html-tag-strip", "unclosed tag over lines", "x <y\nz\n", "x "},
    {"html-tag-strip", "no tags", "タグのない文\n", "タグのない文\n"},
    {"html-tag-strip", "character references stay", "&lt;b&gt; &amp;", "&lt;b&gt; &amp;"},
    {"html-tag-strip", "comment ends at its first greater than", "<!-- a > b -->c", " b -->c"},
    {"html-tag-strip", "quoted greater than ends the tag", "<a title=\"x>y\">z", "y\">z"},
    {"html-tag-strip", "line breaks inside and outside",
     "<p\nclass=\"a\">\n改行\n</p>\n", "\n改行\n\n"},
    {"html-tag-strip", "zero and 255 inside and outside",
     std::string("\xff<\xff\0>\0\n", 7), std::string("\xff\0\n", 3)},
    {"html-tag-strip", "empty file", "", ""},
};

void passes_the_text_on_exactly(const Passed& p)
{
    if (course::windows_program(p.program) &&
        (p.in.find("\r\n") != std::string::npos || p.in.find('\x1a') != std::string::npos)) {
        GTEST_SKIP() << "a Windows program reads a text file in text mode, where "
                        "CR LF comes in as LF and the byte 0x1A ends the file";
    }
    // The route decides where the expected text is checked: console output for story-text-print, a
    // file otherwise.
    Route route = route_of(p.program);
    Sandbox box;
    box.write(route.in, p.in);
    box.dir(p.program);
    course::Result r = box.run(p.program);
    if (route.out.empty()) {
        course::expect_result(r, p.out);
    } else {
        expect_quiet(r);
        // text_hex is passed so that a mismatch in these files, which can hold zero and 255 bytes,
        // can be compared in hex.
        course::expect_file(box, route.out, p.out, course::FileKind::text_hex);
    }
}

COURSE_TESTS(CharacterAndLine, Copying, PassesTheTextOnExactly, passed, passes_the_text_on_exactly);

// Splits on newlines and counts a final line that has no newline. The first of equally long lines
// wins. Empty text gives an empty string.
std::string longest_line(const std::string& text)
{
    std::string longest;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end - start > longest.size()) {
            longest = text.substr(start, end - start);
        }
        start = end + 1;
    }
    return longest;
}

TEST(Story, IsPrintedAsItIsWithItsLongLine)
{
    Sandbox box;
    box.copy_data("story-text-print", {"monogatari.txt"});
    std::string story = box.read("story-text-print/monogatari.txt");
    // Without a line over 99 bytes, this run would not exercise the joining of pieces.
    EXPECT_GT(longest_line(story).size(), 99u) << "the story needs a line of over 99 bytes";
    course::expect_result(box.run("story-text-print"), story);
}

TEST(Story, IsCopiedByCharacterAndByLine)
{
    Sandbox box;
    box.copy_data("story-char-copy", {"monogatari.txt"});
    box.copy_data("story-text-print", {"monogatari.txt"});
    std::string story = box.read("story-char-copy/monogatari.txt");
    EXPECT_EQ(story, box.read("story-text-print/monogatari.txt"));
    expect_quiet(box.run("story-char-copy"));
    expect_quiet(box.run("story-line-copy"));
    course::expect_file(box, "story-char-copy/copy.txt", story);
    course::expect_file(box, "story-line-copy/copy.txt", story);
}

TEST(Page, HasItsBracketsTurnedAndItsTagsDropped)
{
    Sandbox box;
    box.copy_data("html-bracket-copy", {"sample.html"});
    std::string page = box.read("html-bracket-copy/sample.html");
    std::string bracketed = page;
    // Builds the expected bracket output from the page itself, mapping only < to [ and > to ].
    for (char& c : bracketed) {
        c = c == '<' ? '[' : c == '>' ? ']' : c;
    }
    expect_quiet(box.run("html-bracket-copy"));
    course::expect_file(box, "html-bracket-copy/sample.txt", bracketed);
    expect_quiet(box.run("html-tag-strip"));
    course::expect_file(box, "html-tag-strip/sample.txt",
              "\n"
              "\n"
              "\n"
              "\n"
              "駅の柱時計\n"
              "\n"
              "\n"
              "駅の柱時計\n"
              "一日に二本だけ列車が止まる、山あいの駅の話です。\n"
              "\n"
              "時計は毎朝三分遅れていました。\n"
              "直したのは革の鞄を提げた少女です。\n"
              "\n"
              "3 &lt; 5 のような記号は、文字参照で書きます。\n"
              "\n"
              "\n");
}

// ---------------------------------------------------------------------------
// Binary array and record files

TEST(BinaryFiles, IntArrayReadBackFromBesideItsWriter)
{
    Sandbox box;
    expect_quiet(box.run("int-array-dump"));
    course::expect_result(box.run("int-array-load"), "1 2 3 4 5 6 7 8 9 ");
}

TEST(BinaryFiles, PersonRecordReadBackFromBesideItsWriter)
{
    Sandbox box;
    expect_quiet(box.run("person-record-dump"));
    course::expect_result(box.run("person-record-load"), "vorn  21  175.5   60.2\n");
}

// Worked values: FF FF FF FF is −1, 00 00 00 80 is −2147483648, and 0D 0A 00 00 is 0x0A0D = 2573.
// Short or empty files leave the rest of the array at 0. In the last person row, each int and
// double reads bytes of 0x41, so the age is 0x41414141 = 1094795585. A 636-byte book file is three
// 212-byte records. The flag byte 01 is followed by FF fill that is never printed.
const Read loads[] = {
    {"int-array-load", "little endian twos complement",
     {{"int-array-dump/array.dat",
       from_hex("FF FF FF FF 00 00 00 80 FF FF FF 7F 00 01 00 00 "
                "00 00 01 00 2A 00 00 00 00 00 00 00 FE FF FF FF 07 00 00 00")}},
     "-1 -2147483648 2147483647 256 65536 42 0 -2 7 "},
    {"int-array-load", "only the first 36 bytes",
     {{"int-array-dump/array.dat", repeat(from_hex("05 00 00 00"), 10)}},
     "5 5 5 5 5 5 5 5 5 "},
    // Bytes that a text-mode read would change: CR LF, and 0x1A (end of file).
    {"int-array-load", "line break and end of file bytes",
     {{"int-array-dump/array.dat",
       from_hex("0D 0A 00 00 0A 00 00 00 1A 00 00 00 0D 00 00 00 1A 0A 0D 0A "
                "00 00 00 00 00 00 00 00 00 00 00 00 0A 0D 0A 0D")}},
     "2573 10 26 13 168626714 0 0 0 218762506 "},
    {"int-array-load", "empty file", {{"int-array-dump/array.dat", ""}}, "0 0 0 0 0 0 0 0 0 "},
    {"int-array-load", "short file",
     {{"int-array-dump/array.dat", from_hex("01 00 00 00 02 00 00 00")}},
     "1 2 0 0 0 0 0 0 0 "},
    {"person-record-load", "empty file", {{"person-record-dump/person.dat", ""}},
     "  0    0.0    0.0\n"},
    {"person-record-load", "Japanese name and wide values",
     {{"person-record-dump/person.dat",
       "海野湊" + zeros(91) + from_hex("FF FF FF FF 00 00 00 00 00 88 C3 40 "
                                       "00 00 00 00 00 00 E0 3F")}},
     "海野湊  -1  10000.0    0.5\n"},
    {"person-record-load", "name with no zero byte",
     {{"person-record-dump/person.dat", std::string(120, 'A')}},
     std::string(99, 'A') + "  1094795585  2261634.5  2261634.5\n"},
    {"book-array-print", "empty file", {{"book-binary-to-array/bookarray.dat", ""}},
     "    0  0  0\n    0  0  0\n    0  0  0\n"},
    {"book-array-print", "only the text ends at its zero byte",
     {{"book-binary-to-array/bookarray.dat",
       "題名" + zeros(1) + std::string(93, 'x') + "著者" + zeros(1) + std::string(93, 'y') +
           from_hex("01 00 00 00 02 00 00 00 01 FF FF FF") + book2 + book3}},
     "題名  著者  1  2  1\n"
     "実践統計学  早瀬 美空  2028  1500  0\n"
     "データサイエンス門  氷室 圭吾  2035  1200  1\n"},
    {"book-array-print", "fields with no zero byte and a flag of 65",
     {{"book-binary-to-array/bookarray.dat", std::string(636, 'A')}},
     repeat(std::string(99, 'A') + "  " + std::string(99, 'A') +
                "  1094795585  1094795585  65\n",
            3)},
};

// No build-folder data is copied, so the loader sees only the bytes given in the row.
void binary_loaders_print_exactly(const Read& r)
{
    Sandbox box;
    put(box, r.files);
    course::expect_result(box.run(r.program), r.out);
}

COURSE_TESTS(BinaryFiles, BinaryLoaders, PrintExactly, loads, binary_loaders_print_exactly);

// ---------------------------------------------------------------------------
// Book catalogue pipeline

TEST(BookCatalogue, PassesThroughTheFourStagesInOrder)
{
    Sandbox box;

    // The stages run in pipeline order, each reading the file the previous one left in its sibling
    // folder.
    expect_quiet(box.run("book-csv-write"));
    std::string csv = box.read("book-csv-write/data.csv");
    EXPECT_EQ(csv.size(), 147u);
    course::expect_file(box, "book-csv-write/data.csv", catalogue_csv);
    EXPECT_EQ(csv.find('\n'), std::string::npos);

    expect_quiet(box.run("book-csv-to-binary"));
    std::string dat = box.read("book-csv-to-binary/book.dat");
    ASSERT_EQ(dat.size(), 636u);
    // Offset 200 is where the numbers start, after the two 100-byte text fields. The second and
    // third records add 212 each: 412 and 624.
    EXPECT_EQ(hex(dat.substr(200, 9)), "F0 07 00 00 E8 03 00 00 01");
    EXPECT_EQ(hex(dat.substr(412, 9)), "EC 07 00 00 DC 05 00 00 00");
    EXPECT_EQ(hex(dat.substr(624, 9)), "F3 07 00 00 B0 04 00 00 01");
    // The author keeps its half-width space: ten bytes and the zero byte.
    EXPECT_EQ(dat.substr(100, 11), std::string("海野 湊") + '\0');
    // The second title starts right after the first record's last comma.
    EXPECT_EQ(dat.substr(212, 16), std::string("実践統計学") + '\0');
    // Record three begins at 424. Its title is nine 3-byte characters, 27 bytes, then a zero.
    EXPECT_EQ(dat.substr(424, 28), std::string("データサイエンス門") + '\0');
    course::expect_file(box, "book-csv-to-binary/book.dat", book1 + book2 + book3,
                        course::FileKind::raw, "book");

    expect_quiet(box.run("book-binary-to-array"));
    // The array stage must copy book.dat byte for byte, fill included.
    course::expect_file(box, "book-binary-to-array/bookarray.dat", dat,
                        course::FileKind::raw, "book");

    course::expect_result(box.run("book-array-print"), catalogue_lines);
}

TEST(BookCatalogue, EachStageOverwritesItsFileOnASecondRun)
{
    Sandbox box;
    // A second round over the same files shows each stage replaces its output instead of adding to
    // it.
    for (int round = 0; round < 2; round++) {
        expect_quiet(box.run("book-csv-write"));
        expect_quiet(box.run("book-csv-to-binary"));
        expect_quiet(box.run("book-binary-to-array"));
        course::expect_result(box.run("book-array-print"), catalogue_lines);
    }
    // After two rounds, the files hold exactly one set of bytes.
    course::expect_file(box, "book-csv-write/data.csv", catalogue_csv);
    course::expect_file(box, "book-binary-to-array/bookarray.dat", book1 + book2 + book3,
                        course::FileKind::raw, "book");
}

// A stage run on files it did not get from the stage before.
struct Staged {
    std::string program;
    std::string label;
    Files files;
    std::string output;
    std::string bytes;
};

// Rows where input ends early expect whole zero records, because each record starts from memset
// zeros. The 99-byte title case works like this: the first scan stops at い instead of a comma,
// leaving kana33 and 113 zeros (1 + 100 + 12). The next scan starts at い. Year −5 is FB FF FF FF,
// and 2573 and 26 give 0D 0A and 1A.
const Staged staged[] = {
    {"book-csv-to-binary", "one book leaves two empty records",
     {{"book-csv-write/data.csv", "短い本,著者,1,2,1,"}}, "book-csv-to-binary/book.dat",
     book_record("短い本", "著者", "01 00 00 00 02 00 00 00 01") + zeros(424)},
    {"book-csv-to-binary", "a flag of 2 is stored as true",
     {{"book-csv-write/data.csv", "本,著者,-5,0,2,"}}, "book-csv-to-binary/book.dat",
     book_record("本", "著者", "FB FF FF FF 00 00 00 00 01") + zeros(424)},
    {"book-csv-to-binary", "title cut at 99 bytes then read on",
     {{"book-csv-write/data.csv", kana33 + "い,著者,1,2,0,"}}, "book-csv-to-binary/book.dat",
     kana33 + zeros(113) + book_record("い", "著者", "01 00 00 00 02 00 00 00 00") +
         zeros(212)},
    // Numbers whose bytes a text-mode write would change: LF, CR and 0x1A.
    {"book-csv-to-binary", "line break and end of file bytes kept",
     {{"book-csv-write/data.csv", "本,著者,2573,26,1,"}}, "book-csv-to-binary/book.dat",
     book_record("本", "著者", "0D 0A 00 00 1A 00 00 00 01") + zeros(424)},
    {"book-csv-to-binary", "empty file", {{"book-csv-write/data.csv", ""}},
     "book-csv-to-binary/book.dat", zeros(636)},
    {"book-binary-to-array", "one record leaves two empty records",
     {{"book-csv-to-binary/book.dat", book2}}, "book-binary-to-array/bookarray.dat",
     book2 + zeros(424)},
    {"book-binary-to-array", "line break and end of file bytes kept",
     {{"book-csv-to-binary/book.dat",
       book_record("本", "著者", "0D 0A 00 00 1A 0A 0D 0A 01") + book2 + book3}},
     "book-binary-to-array/bookarray.dat",
     book_record("本", "著者", "0D 0A 00 00 1A 0A 0D 0A 01") + book2 + book3},
    {"book-binary-to-array", "only the first 636 bytes",
     {{"book-csv-to-binary/book.dat", book3 + book2 + book1 + "more"}},
     "book-binary-to-array/bookarray.dat", book3 + book2 + book1},
};

// Only the given input is placed, so each stage works from these bytes alone.
void write_exactly(const Staged& s)
{
    Sandbox box;
    put(box, s.files);
    expect_quiet(box.run(s.program));
    course::expect_file(box, s.output, s.bytes, course::FileKind::raw, "book");
}

COURSE_TESTS(BookCatalogue, BookStages, WriteExactly, staged, write_exactly);

}  // namespace
