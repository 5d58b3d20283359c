// The sandbox that file tests run their programs in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "sandbox.h"

namespace fs = std::filesystem;

namespace {

void use_fixture(const std::string& path, const char* mode)
{
    setenv("COURSE_FIXTURE_MODE", mode, 1);
    setenv("COURSE_PROGRAM", path.c_str(), 1);
}

TEST(Sandbox, RunsEachProgramInItsOwnFolderBesideTheOthers)
{
    use_fixture(COURSE_FIXTURE, "cwd");
    course::Sandbox box;
    std::string here = box.dir("fixture");
    std::string sibling = box.dir("sibling");
    course::Result r = box.run("fixture");
    EXPECT_EQ(r.failure, "");
    // Compared with the canonical path because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(fs::path(r.out), fs::canonical(here));
    EXPECT_EQ(fs::path(here).parent_path(), fs::path(sibling).parent_path());
    EXPECT_EQ(fs::path(here).parent_path(), fs::path(box.root()));
}

TEST(Sandbox, GivesEachTestAFreshTreeAndRemovesIt)
{
    std::string root;
    {
        course::Sandbox box;
        course::Sandbox other;
        root = box.root();
        EXPECT_NE(root, other.root());
        EXPECT_TRUE(fs::is_empty(root));
        box.write("program/data.txt", "x");
        EXPECT_TRUE(box.exists("program/data.txt"));
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(Sandbox, KeepsEveryByteOfAFile)
{
    course::Sandbox box;
    std::string bytes("a\0b\xff\r\n", 6);
    box.write("p/q/file.bin", bytes);
    EXPECT_EQ(box.read("p/q/file.bin"), bytes);
}

TEST(Sandbox, CopiesOnlyTheNamedDataOfAProgram)
{
    // With COURSE_PROGRAM pointing into this tree, program_dir gives its "fixture" folder as the
    // build folder, including a left-over file and the program itself.
    course::Sandbox build;    // stands in for a build folder
    build.write("fixture/fixture", "");
    build.write("fixture/data.txt", "data\n");
    build.write("fixture/docs/note.txt", "note\n");
    build.write("fixture/left-over.txt", "from an earlier run\n");
    use_fixture(build.root() + "/fixture/fixture", "cwd");

    course::Sandbox box;
    box.copy_data("fixture", {"data.txt", "docs"});
    EXPECT_EQ(box.read("fixture/data.txt"), "data\n");
    EXPECT_EQ(box.read("fixture/docs/note.txt"), "note\n");
    EXPECT_FALSE(box.exists("fixture/left-over.txt"));
    EXPECT_FALSE(box.exists("fixture/fixture"));
}

TEST(Sandbox, FailsTheTestOnMissingData)
{
    use_fixture(COURSE_FIXTURE, "cwd");
    // Each block must add exactly one non-fatal failure whose message contains the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            course::Sandbox box;
            box.copy_data("fixture", {"no-such-file.txt"});
        },
        "fixture has no no-such-file.txt");
    EXPECT_NONFATAL_FAILURE(
        {
            course::Sandbox box;
            box.read("fixture/no-such-file.txt");
        },
        "cannot read");
    // A folder where a file is expected must fail the read too.
    EXPECT_NONFATAL_FAILURE(
        {
            course::Sandbox box;
            box.make_folder("fixture/data.txt");
            box.read("fixture/data.txt");
        },
        "cannot read");
}

// A report tells a file the program wrote from one the test put there, and
// names what the program wrote in place of the file it should have.
TEST(Sandbox, TellsWhatTheTestPutThereFromWhatProgramsWrote)
{
    course::Sandbox box;
    box.write("writer/data.txt", "placeholder\n");
    box.write("writer/input.txt", "shipped\n");
    EXPECT_TRUE(box.placed_as("writer/data.txt", "placeholder\n"));
    EXPECT_FALSE(box.placed_as("writer/data.txt", "other\n"));
    EXPECT_FALSE(box.placed_as("writer/date.txt", ""));
    EXPECT_EQ(box.written_beside("writer/data.txt"), std::vector<std::string>{});

    // Written straight to disk, as a program would; date.txt is new, while input.txt was placed by
    // the test and so stays out of written_beside even after it changes.
    std::ofstream(fs::path(box.root()) / "writer/date.txt") << "by the program\n";
    std::ofstream(fs::path(box.root()) / "writer/input.txt") << "changed\n";
    EXPECT_EQ(box.written_beside("writer/data.txt"), std::vector<std::string>{"writer/date.txt"});
    EXPECT_FALSE(box.placed_as("writer/input.txt", "changed\n"));
}

}  // namespace
