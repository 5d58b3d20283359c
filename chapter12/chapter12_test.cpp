#include "course_test.h"

namespace {

using course::Case;
using course::Dialogue;

// The first threshold that holds decides; each prompt stays on the line.
const Case grade_cases[] = {
    {"grade-four-ranks", "80", "80\n", "点数>優\n"},
    {"grade-four-ranks", "79", "79\n", "点数>良\n"},
    {"grade-four-ranks", "70", "70\n", "点数>良\n"},
    {"grade-four-ranks", "69", "69\n", "点数>可\n"},
    {"grade-four-ranks", "60", "60\n", "点数>可\n"},
    {"grade-four-ranks", "59", "59\n", "点数>不可\n"},
    {"grade-four-ranks", "150 above the scale", "150\n", "点数>優\n"},
    {"grade-four-ranks", "-5 below the scale", "-5\n", "点数>不可\n"},
    {"grade-four-ranks", "79.9 reads 79", "79.9\n", "点数>良\n"},

    {"grade-five-ranks", "100", "100\n", "点数>特優\n"},
    {"grade-five-ranks", "90", "90\n", "点数>特優\n"},
    {"grade-five-ranks", "89", "89\n", "点数>優\n"},
    {"grade-five-ranks", "80", "80\n", "点数>優\n"},
    {"grade-five-ranks", "79", "79\n", "点数>良\n"},
    {"grade-five-ranks", "70", "70\n", "点数>良\n"},
    {"grade-five-ranks", "69", "69\n", "点数>可\n"},
    {"grade-five-ranks", "60", "60\n", "点数>可\n"},
    {"grade-five-ranks", "59", "59\n", "点数>不可\n"},

    {"fare-by-distance", "0", "0\n", "距離>300円\n"},
    {"fare-by-distance", "49", "49\n", "距離>300円\n"},
    {"fare-by-distance", "50", "50\n", "距離>500円\n"},
    {"fare-by-distance", "99", "99\n", "距離>500円\n"},
    {"fare-by-distance", "100", "100\n", "距離>700円\n"},
    {"fare-by-distance", "499", "499\n", "距離>700円\n"},
    {"fare-by-distance", "500", "500\n", "距離>1000円\n"},
    {"fare-by-distance", "1200", "1200\n", "距離>1000円\n"},
    {"fare-by-distance", "negative", "-10\n", "距離>300円\n"},
};

// Weight, then height: the class comes from the exact index, the print
// rounds it to one decimal.
const Case bmi_cases[] = {
    {"bmi-classifier", "65 170", "65\n170\n", "体重(kg)>身長(cm)>22.5 適正\n"},
    {"bmi-classifier", "50 170", "50\n170\n", "体重(kg)>身長(cm)>17.3 やせ\n"},
    {"bmi-classifier", "exactly 18.5", "18.5\n100\n", "体重(kg)>身長(cm)>18.5 適正\n"},
    {"bmi-classifier", "18.46 shown as 18.5", "18.46\n100\n", "体重(kg)>身長(cm)>18.5 やせ\n"},
    {"bmi-classifier", "24.96 shown as 25.0", "24.96\n100\n", "体重(kg)>身長(cm)>25.0 適正\n"},
    {"bmi-classifier", "exactly 25", "25\n100\n", "体重(kg)>身長(cm)>25.0 肥満（１度）\n"},
    {"bmi-classifier", "exactly 30", "30\n100\n", "体重(kg)>身長(cm)>30.0 肥満（２度）\n"},
    {"bmi-classifier", "exactly 35", "35\n100\n", "体重(kg)>身長(cm)>35.0 肥満（３度）\n"},
    {"bmi-classifier", "exactly 40", "40\n100\n", "体重(kg)>身長(cm)>40.0 肥満（４度）\n"},
    {"bmi-classifier", "100 160", "100\n160\n", "体重(kg)>身長(cm)>39.1 肥満（３度）\n"},
    {"bmi-classifier", "120 160", "120\n160\n", "体重(kg)>身長(cm)>46.9 肥満（４度）\n"},
    {"bmi-classifier", "padded to four", "5\n100\n", "体重(kg)>身長(cm)> 5.0 やせ\n"},
    {"bmi-classifier", "on one line", "65 170\n", "体重(kg)>身長(cm)>22.5 適正\n"},
    {"bmi-classifier", "height 0 is infinite", "65\n0\n", "体重(kg)>身長(cm)> inf 肥満（４度）\n"},
};

// A score or distance that is not a number stays 0 and is classified.
const Case unconverted_cases[] = {
    {"grade-four-ranks", "a word", "abc\n", "点数>不可\n"},
    {"grade-four-ranks", "end of input", "", "点数>不可\n"},
    {"grade-five-ranks", "a word", "abc\n", "点数>不可\n"},
    {"grade-five-ranks", "end of input", "", "点数>不可\n"},
    {"fare-by-distance", "a word", "abc\n", "距離>300円\n"},
    {"fare-by-distance", "end of input", "", "距離>300円\n"},
    {"bmi-classifier", "height a word", "65\nabc\n", "体重(kg)>身長(cm)> inf 肥満（４度）\n"},
    {"bmi-classifier", "height missing", "65\n", "体重(kg)>身長(cm)> inf 肥満（４度）\n"},
};

// Without a weight and a height both stay 0 and the index is 0/0, not a
// number: it fails every threshold.  The C library spells it "nan" or
// "-nan" depending on the sign the processor gives it.
COURSE_BAD_INPUT_SUITE(Chapter12BadInput);
TEST(Chapter12BadInput, BmiWithoutNumbersIsNotANumber)
{
    for (const char* input : {"", "abc\n", "0\n0\n"}) {
        course::Result r = course::run("bmi-classifier", input);
        EXPECT_EQ(r.failure, "") << input;
        EXPECT_EQ(r.status, 0) << input;
        EXPECT_EQ(r.err, "") << input;
        EXPECT_TRUE(r.out == "体重(kg)>身長(cm)>-nan 肥満（４度）\n" ||
                    r.out == "体重(kg)>身長(cm)> nan 肥満（４度）\n")
            << "input \"" << input << "\" printed: " << r.out;
    }
}

// Input then end of input.  A word ends a loop as the end of input does.
const Case loop_cases[] = {
    {"sum-stop-on-invalid", "stops at 10001", "100 200 10001 300\n",
     "異常値が入力されました 10001\n合計=300\n"},
    {"sum-stop-on-invalid", "10000 accepted", "10000\n", "合計=10000\n"},
    {"sum-stop-on-invalid", "negatives accepted", "-20000 5\n", "合計=-19995\n"},
    {"sum-stop-on-invalid", "end of input", "", "合計=0\n"},
    {"sum-stop-on-invalid", "a word ends the loop", "5 abc 7\n", "合計=5\n"},
    {"sum-stop-on-invalid", "a word first", "abc\n", "合計=0\n"},
    {"sum-stop-on-invalid", "total wraps below int", "-2147483648 -1\n", "合計=2147483647\n"},

    {"sum-skip-invalid", "skips 10001", "100 200 10001 300\n",
     "異常値が入力されました 10001\n合計=600\n"},
    {"sum-skip-invalid", "skips two", "10001 20000 7\n",
     "異常値が入力されました 10001\n異常値が入力されました 20000\n合計=7\n"},
    {"sum-skip-invalid", "10000 accepted", "10000\n", "合計=10000\n"},
    {"sum-skip-invalid", "negatives accepted", "-20000 5\n", "合計=-19995\n"},
    {"sum-skip-invalid", "end of input", "", "合計=0\n"},
    {"sum-skip-invalid", "a word ends the loop", "5 10001 abc 7\n",
     "異常値が入力されました 10001\n合計=5\n"},
    {"sum-skip-invalid", "a word first", "abc\n", "合計=0\n"},
    {"sum-skip-invalid", "total wraps below int", "-2147483648 -1 10001 -1\n",
     "異常値が入力されました 10001\n合計=2147483646\n"},

    {"sum-stop-out-of-range", "stops at 100.5", "50.5 -100 100 100.5 20\n",
     "範囲外の値です 100.500000\n合計=50.500000\n"},
    {"sum-stop-out-of-range", "stops below -100", "-100.01\n",
     "範囲外の値です -100.010000\n合計=0.000000\n"},
    {"sum-stop-out-of-range", "sums to the end", "12.25 -3.5 0.125\n", "合計=8.875000\n"},
    {"sum-stop-out-of-range", "end of input", "", "合計=0.000000\n"},
    {"sum-stop-out-of-range", "a word ends the loop", "1.5 abc 2\n", "合計=1.500000\n"},
    {"sum-stop-out-of-range", "a word first", "abc\n", "合計=0.000000\n"},

    {"multiples-of-seven-sum", "fixed", "", "100までの7の倍数の合計=735\n"},
};

COURSE_TESTS(Thresholds, Chapter12, PrintsExactly, grade_cases);
COURSE_TESTS(BodyMassIndex, Chapter12, PrintsExactly, bmi_cases);
COURSE_BAD_INPUT_TESTS(BadInputNoNumber, Chapter12, PrintsExactly, unconverted_cases);
COURSE_TESTS(LoopControl, Chapter12, PrintsExactly, loop_cases);

const Dialogue prompts[] = {
    {"grade-four-ranks", "prompt first", {{"点数>", "75\n"}}, "点数>良\n"},
    {"grade-five-ranks", "prompt first", {{"点数>", "95\n"}}, "点数>特優\n"},
    {"fare-by-distance", "prompt first", {{"距離>", "120\n"}}, "距離>700円\n"},
    {"bmi-classifier", "both prompts first", {{"体重(kg)>", "65\n"}, {"身長(cm)>", "170\n"}},
     "体重(kg)>身長(cm)>22.5 適正\n"},
};

// The input stays open after the rejected value: the last step waits for
// the total before it types more.  A program that read on before printing
// would still be waiting, and the total would never arrive in time.
const Dialogue stops_at_once[] = {
    {"sum-stop-on-invalid", "total without waiting",
     {{"", "100 200 10001 300\n"}, {"異常値が入力されました 10001\n合計=300\n", "400\n"}},
     "異常値が入力されました 10001\n合計=300\n"},
    {"sum-stop-out-of-range", "total without waiting",
     {{"", "50.5 -100 100 100.5 20\n"}, {"範囲外の値です 100.500000\n合計=50.500000\n", "30\n"}},
     "範囲外の値です 100.500000\n合計=50.500000\n"},
    // Here the message shows at once, and reading goes on until the end.
    {"sum-skip-invalid", "message at once then reads on",
     {{"", "100 200 10001 300\n"}, {"異常値が入力されました 10001\n", "5\n"}},
     "異常値が入力されました 10001\n合計=605\n"},
};

COURSE_TESTS(Prompts, Chapter12Dialogue, ShowsOutputBeforeReading, prompts);
COURSE_TESTS(OpenInput, Chapter12Dialogue, ShowsOutputBeforeReading, stops_at_once);

}  // namespace
