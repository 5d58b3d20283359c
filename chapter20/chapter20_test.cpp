#include "course_test.h"

#include <string>

namespace {

using course::Case;

// Records built from fixed values: the same text on every run.
const Case fixed_cases[] = {
    {"person-storage-kinds", "prints nothing", "", ""},
    {"person-declarations", "prints nothing", "", ""},
    {"person-initializer", "no final newline", "", "vorn  21 175.5  60.2"},
    {"person-member-print", "whole numbers keep their decimal", "",
     "vorn  18 165.0  48.0"},
    {"person-factory", "record returned by value", "", "vorn  21 175.5  60.2\n"},
    {"person-fill-by-pointer", "record filled through a pointer", "",
     "vorn  21 175.5  60.2"},
    {"person-array-print", "three records", "",
     "海野湊 21   185.8    73.5\n"
     "霧島巧 20   177.1    66.0\n"
     "柚木凛 22   168.2    48.9\n"},
    {"person-bmi", "index with one decimal", "", "BMI=22.8\n"},

    {"product-records", "prints nothing", "", ""},
    {"product-records-print", "stock flag as 1 or 0", "",
     "100  加湿器\t1\n"
     "200  空気清浄機\t0\n"},
    {"cpu-records", "prints nothing", "", ""},
    {"cpu-records-print", "members left out print as zero", "",
     "HAL9000  64   0.0\n"
     "HAL9100   0  28.5\n"},
    {"pc-spec-print", "name copied into nine bytes", "", "210 HAL9000 MEC 768 10\n"},

    {"score-card-average", "average of three scores", "", "海野湊=76.7\n"},
    {"score-card-factory", "record built by a function", "", "海野湊=76.7\n"},
    {"score-card-table", "average of one subject", "", "国語平均=76.8\n"},
};

class Chapter20Fixed : public testing::TestWithParam<Case> {};

TEST_P(Chapter20Fixed, PrintsExactly)
{
    course::expect_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Records, Chapter20Fixed, testing::ValuesIn(fixed_cases),
                         course::case_name<Case>);

}  // namespace
