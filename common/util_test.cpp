// The console headers, checked inside one process: standard output goes to
// a file for the span of a check, standard input comes from a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <stdint.h>
#include <stdio.h>
#include <string>

#include "_support_io_.h"
#include "util.h"

namespace {

// Sends standard output to a file while it lives.  text() reads the file
// without flushing stdout, so it sees only what the code under test flushed.
class CapturedStdout {
public:
    // Flushes first so text printed earlier goes to the real output and not the file, then keeps a
    // copy of descriptor 1 and points descriptor 1 at a temporary file.
    CapturedStdout()
    {
        fflush(stdout);
        saved_ = dup(1);
        file_ = tmpfile();
        dup2(fileno(file_), 1);
    }
    ~CapturedStdout()
    {
        // Flushes before restoring, so output still buffered lands in the file and not on the
        // restored terminal.
        fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        fclose(file_);
    }
    std::string text() const
    {
        std::string all;
        char buffer[256];
        ssize_t got;
        off_t at = 0;
        // pread reads at its own offset, leaving alone the file position that descriptor 1 shares
        // with file_, so later writes keep appending after what was read.
        while ((got = pread(fileno(file_), buffer, sizeof buffer, at)) > 0) {
            all.append(buffer, static_cast<size_t>(got));
            at += got;
        }
        return all;
    }

private:
    int saved_;
    FILE* file_;
};

// Makes BYTES the whole of standard input.
void type_ahead(const std::string& bytes)
{
    // A file with no name, so nothing is left behind: it is opened again
    // through the process's own table of files.
    static int fd = [] {
        // mkstemp then unlink leaves an open descriptor with no name; the lambda runs once, so
        // every call reuses that one descriptor.
        char path[] = "/tmp/util_test_stdin_XXXXXX";
        int made = mkstemp(path);
        unlink(path);
        return made;
    }();
    ASSERT_GE(fd, 0);
    // Truncating first keeps bytes of a longer earlier input from trailing after the new ones.
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0),
              static_cast<ssize_t>(bytes.size()));
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    // Reopening stdin starts reading at offset 0 and drops whatever the old stream had buffered.
    ASSERT_NE(freopen(self.c_str(), "r", stdin), nullptr);
}

TEST(SupportIo, EachPrintIsFlushedAtOnce)
{
    CapturedStdout captured;
    printf("int>");
    EXPECT_EQ(captured.text(), "int>");
    puts("line");
    EXPECT_EQ(captured.text(), "int>line\n");
    putchar('!');
    EXPECT_EQ(captured.text(), "int>line\n!");
}

TEST(SupportIo, PrintfValueIsTheFlushResult)
{
    CapturedStdout captured;
    // The macro is a comma expression, so its value is fflush's 0 on success, not the 5 characters
    // printed.
    EXPECT_EQ(printf("%d", 12345), 0);
    EXPECT_EQ(captured.text(), "12345");
}

struct Pattern {
    unsigned value;
    const char* line;
};

class Bprintln : public testing::TestWithParam<Pattern> {};

TEST_P(Bprintln, PrintsTheLowByteAsTwoGroupsOfFour)
{
    uint8_t byte = static_cast<uint8_t>(GetParam().value);
    // BYTE_TO_BIN tests only the bits 0x80 to 0x01, so a wider value prints its low byte: 496 is
    // 0x1F0, giving "1111 0000".
    unsigned wide = GetParam().value;
    {
        CapturedStdout captured;
        bprintln(byte);
        EXPECT_EQ(captured.text(), GetParam().line);
    }
    {
        CapturedStdout captured;
        bprintln(wide);
        EXPECT_EQ(captured.text(), GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, Bprintln,
                         testing::Values(Pattern{0, "0000 0000\n"},
                                         Pattern{255, "1111 1111\n"},
                                         Pattern{45, "0010 1101\n"},
                                         Pattern{220, "1101 1100\n"},
                                         Pattern{496, "1111 0000\n"}),
                         [](const testing::TestParamInfo<Pattern>& info) {
                             return "value_" + std::to_string(info.param.value);
                         });

TEST(Bprint, LeavesTheLineOpenAfterOneBlank)
{
    CapturedStdout captured;
    uint8_t a = 15;
    bprint(a);
    EXPECT_EQ(captured.text(), "0000 1111 ");
    printf("next");
    EXPECT_EQ(captured.text(), "0000 1111 next");
}

TEST(BinPattern, FormatsHaveTheirExactText)
{
    EXPECT_STREQ(BIN_PATTERN_LN, "%c%c%c%c %c%c%c%c\n");
    EXPECT_STREQ(BIN_PATTERN, "%c%c%c%c %c%c%c%c ");
}

TEST(Boolval, NamesZeroAndOneOnly)
{
    EXPECT_STREQ(boolval(0), "false");
    EXPECT_STREQ(boolval(1), "true");
    EXPECT_STREQ(boolval(2), "?");
    // Any value other than 0 or 1, negative ones too, gives "?".
    EXPECT_STREQ(boolval(-1), "?");
}

TEST(FlushStdin, ChStartsAtZero)
{
    // Tests run in definition order by default, so no flush_stdin below has written the variable
    // yet.
    EXPECT_EQ(__ch__, 0);
}

TEST(FlushStdin, DiscardsTheRestOfTheLine)
{
    type_ahead("abc\nnext\n");
    // Stops at the first newline and leaves "next\n" for scanf.
    flush_stdin();
    EXPECT_EQ(__ch__, '\n');
    char word[10] = "";
    ASSERT_EQ(scanf("%9s", word), 1);
    EXPECT_STREQ(word, "next");
}

TEST(FlushStdin, ConsumesALoneNewlineOnly)
{
    type_ahead("\nnext");
    flush_stdin();
    EXPECT_EQ(__ch__, '\n');
    EXPECT_EQ(getchar(), 'n');
}

TEST(FlushStdin, StopsAtEndOfInput)
{
    type_ahead("");
    // Reset, so the EOF seen afterwards comes from this call alone.
    __ch__ = 0;
    flush_stdin();
    EXPECT_EQ(__ch__, EOF);
}

TEST(FlushStdin, StopsAtEndOfAnUnfinishedLine)
{
    type_ahead("tail");
    flush_stdin();
    // With no newline the loop ends only at end of input.
    EXPECT_EQ(__ch__, EOF);
}

struct person {
    char name[100];
    int age;
    double height;
    double weight;
};

TEST(Countof, CountsElementsOfArraysOfAnyType)
{
    int numbers[5] = {0};
    char text[22] = "";
    char rows[3][21] = {""};
    const char* words[7] = {nullptr};
    person people[3] = {};
    EXPECT_EQ(countof(numbers), 5u);
    EXPECT_EQ(countof(text), 22u);
    // A two-dimensional array counts its rows, 3, not its 63 chars.
    EXPECT_EQ(countof(rows), 3u);
    EXPECT_EQ(countof(words), 7u);
    EXPECT_EQ(countof(people), 3u);
    // sizeof is a compile-time constant, so countof works in a static_assert.
    static_assert(countof(numbers) == 5, "fixed when the program is built");
}

}  // namespace
