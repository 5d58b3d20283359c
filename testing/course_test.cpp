#include "course_test.h"

namespace course {

std::string test_name(const std::string& program, const std::string& label)
{
    std::string name = label.empty() ? program : program + "_" + label;
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                     (c >= '0' && c <= '9');
        if (!plain) {
            c = '_';
        }
    }
    return name;
}

void expect_result(const Result& result, const std::string& out,
                   const std::string& err, int status)
{
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, status);
}

void expect_case(const Case& c, const Options& options)
{
    expect_result(run(c.program, c.input, options), c.out, c.err, c.status);
}

void expect_dialogue(const Dialogue& d, const Options& options)
{
    expect_result(run_dialogue(d.program, d.steps, options), d.out, d.err,
                  d.status);
}

}  // namespace course
