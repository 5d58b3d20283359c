// What a learner is shown when their output or file differs from the
// course's: the words for the first difference, the text made visible, and
// the blocks for text and raw-byte files, byte for byte; and the places in
// their program that a sanitizer's report names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compare.h"
#include "course_test.h"
#include "sandbox.h"
#include "symbolize.h"

namespace {

using check::Language;
using course::from_hex;

// ---- The first difference in words --------------------------------------------

struct Words {
    std::string label;
    std::string expected;
    std::string actual;
    int line;
    int column;
    std::string what;
    Language language = Language::japanese;
};

void says_where_and_what(const Words& w)
{
    check::Difference d = check::first_difference(w.expected, w.actual, w.language);
    EXPECT_FALSE(d.same);
    EXPECT_EQ(d.line, w.line);
    EXPECT_EQ(d.column, w.column);
    EXPECT_EQ(d.what, w.what);
}

const std::string bmi_line = "体重(kg)>身長(cm)>25.0 肥満（１度）\n";

const Words japanese[] = {
    // Full-width against half-width.
    Words{"half-width digit for a full-width one", bmi_line,
          "体重(kg)>身長(cm)>25.0 肥満（1度）\n", 1, 23,
          "全角の「１」ではなく半角の「1」があります"},
    Words{"full-width equals for a half-width one", "値　　　=123\n", "値　　　＝123\n", 1, 5,
          "半角の「=」ではなく全角の「＝」があります"},
    Words{"half-width bracket for a full-width one", bmi_line,
          "体重(kg)>身長(cm)>25.0 肥満(１度）\n", 1, 22,
          "全角の「（」ではなく半角の「(」があります"},
    Words{"full-width colon for a half-width one", "平均: 5\n", "平均： 5\n", 1, 3,
          "半角の「:」ではなく全角の「：」があります"},
    Words{"half-width space for a full-width one", "海野　湊\n", "海野 湊\n", 1, 3,
          "全角スペースではなく半角スペースがあります"},
    // Line ends.
    Words{"missing final newline", "1 2 3\n", "1 2 3", 1, 6, "最後の改行がありません"},
    Words{"two final newlines missing", "a\n\n", "a", 1, 2, "最後の改行が2個足りません"},
    Words{"extra final newline", "1 2 3 ", "1 2 3 \n", 1, 7, "最後に余分な改行があります"},
    Words{"extra newline and blank line", "1 2 3 ", "1 2 3 \n\n", 1, 7,
          "最後に余分な改行と空行1行があります"},
    Words{"extra blank line at the end", "a\n", "a\n\n", 2, 1, "最後に余分な空行があります"},
    Words{"extra blank lines at the end", "a\n", "a\n\n\n", 2, 1,
          "最後に余分な空行が2行あります"},
    Words{"extra trailing space", "abc\n", "abc \n", 1, 4,
          "行末に余分な半角スペースがあります"},
    Words{"extra trailing spaces", "abc\n", "abc  \n", 1, 4,
          "行末に余分な半角スペース2個があります"},
    Words{"extra trailing tab", "abc\ndef\n", "abc\t\ndef\n", 1, 4,
          "行末に余分なタブがあります"},
    Words{"missing trailing space at the end", "1 2 3 ", "1 2 3", 1, 6,
          "行末の半角スペースがありません"},
    Words{"missing trailing space before a newline", "1 2 3 \n", "1 2 3\n", 1, 6,
          "行末の半角スペースがありません"},
    Words{"CRLF for LF", "a\nb\n", "a\r\nb\r\n", 1, 2,
          "改行がCR+LF（␍↵）になっています（正しくはLF（↵）だけ）"},
    Words{"LF for CRLF", "a\r\n", "a\n", 1, 2,
          "改行がCR+LF（␍↵）ではなくLF（↵）だけになっています"},
    // Characters.
    Words{"missing character", "体重(kg)>身長(cm)>", "体重(kg)身長(cm)>", 1, 7,
          "「>」がありません"},
    Words{"extra characters", "平均: 5\n", "平均: 5.0\n", 1, 6, "余分な「.0」があります"},
    Words{"extra space inside a line", "a b\n", "a  b\n", 1, 3, "余分な半角スペースがあります"},
    Words{"missing newline inside the text", "a\nb\n", "ab\n", 1, 2, "改行がありません"},
    Words{"newline after a prompt", bmi_line, "体重(kg)>\n身長(cm)>\n25.0 肥満（１度）\n", 1, 8,
          "余分な改行があります"},
    Words{"two lines run together", "1行目\n2行目\n", "1行目2行目\n", 1, 4, "改行がありません"},
    Words{"extra control character", "ab\n", "a\x07" "b\n", 1, 2, "余分な制御文字0x07があります"},
    Words{"different digit", "2028  1500\n", "2028  1600\n", 1, 8, "「5」ではなく「6」があります"},
    Words{"text that is not UTF-8", "あ\n", "\x82\xa0\n", 1, 1,
          "UTF-8ではないバイト（0x82）があります。ソースファイルをUTF-8で保存してください"},
    // Lines.
    Words{"missing line", "1\n2\n3\n", "1\n3\n", 2, 1, "「2」の行がありません"},
    Words{"extra line", "1\n3\n", "1\n2\n3\n", 2, 1, "余分な行「2」があります"},
    Words{"missing blank line", "a\n\nb\n", "a\nb\n", 2, 1, "空行がありません"},
    Words{"output ends early", "a\nb\nc\n", "a\n", 2, 1,
          "ここで出力が終わっています（このあとの「b」から2行がありません）"},
    Words{"output ends inside a line", "合計 10\n", "合計 ", 1, 4,
          "ここで出力が終わっています（このあとの「10」がありません）"},
    Words{"no output", "x\n", "", 1, 1, "出力がありません（「x」のはずです）"},
    Words{"output goes on too long", "a\n", "a\nb\n", 2, 1,
          "出力が長すぎます（このあとの「b」は余分です）"},
    Words{"output where none is expected", "", "x", 1, 1,
          "何も出力しないはずですが、「x」があります"}};

COURSE_TESTS(Japanese, FirstDifference, SaysWhereAndWhat, japanese, says_where_and_what);

const Words english[] = {
    Words{"half-width digit", bmi_line, "体重(kg)>身長(cm)>25.0 肥満（1度）\n", 1, 23,
          "half-width \"1\" instead of full-width \"１\"", Language::english},
    Words{"missing final newline", "1 2 3\n", "1 2 3", 1, 6, "missing newline at the end",
          Language::english},
    Words{"extra trailing space", "abc\n", "abc \n", 1, 4, "extra space at the end of the line",
          Language::english},
    Words{"output ends early", "a\nb\nc\n", "a\n", 2, 1,
          "the output ends here (the 2 lines from \"b\" are missing)", Language::english},
    Words{"extra line", "1\n3\n", "1\n2\n3\n", 2, 1, "extra line \"2\"", Language::english},
    Words{"different digit", "1500\n", "1600\n", 1, 2, "\"6\" instead of \"5\"",
          Language::english},
    Words{"no output", "a\nb\n", "", 1, 1, "no output (expected 2 lines from \"a\")",
          Language::english},
    Words{"output where none is expected", "", "a\nb\n", 1, 1,
          "nothing should be printed, but there are 2 lines from \"a\"", Language::english},
    Words{"extra newlines", "1 2 3 ", "1 2 3 \n\n", 1, 7, "2 extra newlines at the end",
          Language::english}};

COURSE_TESTS(English, FirstDifference, SaysWhereAndWhat, english, says_where_and_what);

TEST(FirstDifference, IdenticalTextsAreTheSame)
{
    for (const std::string& text : {std::string(), bmi_line, std::string("1 2 3 ")}) {
        check::Difference d = check::first_difference(text, text);
        EXPECT_TRUE(d.same);
        EXPECT_EQ(d.line, 0);
        EXPECT_EQ(d.column, 0);
        EXPECT_EQ(d.what, "");
        EXPECT_EQ(check::show_text_difference(text, text), "");
    }
}

// What differs, as data: a kind and its arguments, some of them words of
// their own (a run of blanks, a quoted piece), the same in either language.
struct Kind {
    std::string label;
    std::string expected;
    std::string actual;
    std::string kind;     // as in_brackets writes it
};

std::string in_brackets(const check::Phrase& phrase)
{
    if (phrase.slug.empty()) {
        return phrase.text;
    }
    std::string text = phrase.slug;
    for (size_t i = 0; i < phrase.args.size(); i++) {
        text += (i == 0 ? "(" : ", ") + in_brackets(phrase.args[i]);
    }
    return phrase.args.empty() ? text : text + ")";
}

void finds_the_kind_as_data(const Kind& k)
{
    check::Difference japanese = check::first_difference(k.expected, k.actual, Language::japanese);
    check::Difference english = check::first_difference(k.expected, k.actual, Language::english);
    EXPECT_EQ(in_brackets(japanese.kind), k.kind);
    EXPECT_EQ(in_brackets(english.kind), k.kind);
    EXPECT_EQ(check::say(Language::japanese, japanese.kind), japanese.what);
    EXPECT_EQ(check::say(Language::english, japanese.kind), english.what);
}

const Kind kinds[] = {
    Kind{"same texts", "a\n", "a\n", ""},
    Kind{"width pair", "（１）\n", "（1）\n", "diff-half-width-for-full-width(１, 1)"},
    Kind{"run of trailing spaces", "abc\n", "abc  \n",
         "diff-extra-trailing-blanks(name-run(2, name-space))"},
    Kind{"mixed trailing blanks", "abc", "abc \t", "diff-extra-trailing-blanks(name-mixed-blanks(2))"},
    Kind{"missing line", "1\n2\n3\n", "1\n3\n", "diff-missing-line(quoted(2))"},
    Kind{"missing lines", "1\n2\n3\n4\n", "1\n4\n", "diff-missing-lines(2, quoted(2))"},
    Kind{"extra blank line inside", "a\nb\n", "a\n\nb\n", "diff-extra-blank-line"},
    Kind{"extra newlines at the end", "1 2 3 ", "1 2 3 \n\n\n", "diff-extra-final-newlines(3, 2)"},
    Kind{"no output", "a\nb\n", "", "diff-no-output-lines(quoted(a), 2)"},
    Kind{"one character for another", "1500\n", "1600\n", "diff-instead(quoted(5), quoted(6))"},
    Kind{"extra control character", "ab\n", "a\x07" "b\n", "diff-extra(name-control-character(07))"},
    Kind{"not UTF-8", "あ\n", "\x82\xa0\n", "diff-not-utf8(82)"}};

COURSE_TESTS(Kinds, FirstDifference, FindsTheKindAsData, kinds, finds_the_kind_as_data);

// Texts that differ from a course output by a few random edits, bytes that
// are not UTF-8 and half characters included: every one gets a place and
// words, and a block with a marker.
TEST(FirstDifference, AnyEditIsFoundAndShown)
{
    const std::string base = "体重(kg)>身長(cm)>25.0 肥満（１度）\n値　　　=123\n1 2 3 ";
    const std::string pieces[] = {"\n", "\r", " ", "\t", "　", "１", "1", "\xe3", "\x82", "x", ""};
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; round++) {
        std::string edited = base;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < edits; i++) {
            size_t at = random() % (edited.size() + 1);
            size_t cut = random() % 3;
            edited.replace(at, cut, pieces[random() % std::size(pieces)]);
        }
        check::Difference d = check::first_difference(base, edited);
        std::string block = check::show_text_difference(base, edited);
        ASSERT_EQ(d.same, edited == base) << edited;
        if (d.same) {
            EXPECT_EQ(block, "");
            continue;
        }
        EXPECT_GE(d.line, 1) << edited;
        EXPECT_GE(d.column, 1) << edited;
        EXPECT_NE(d.what, "") << edited;
        EXPECT_NE(block.find("^\n"), std::string::npos) << edited;
        EXPECT_EQ(check::show_text_difference(edited, base).empty(), false) << edited;
    }
}

// ---- A text made visible --------------------------------------------------------

struct Shown {
    std::string label;
    std::string text;
    std::string visible;
};

void shows_every_invisible_character(const Shown& row)
{
    EXPECT_EQ(check::visible(row.text), row.visible);
}

const Shown characters[] = {
    Shown{"empty", "", "⟨空⟩\n"},
    Shown{"newline", "a\nb\n", "a↵\nb↵\n"},
    Shown{"no final newline", "1 2 3 ", "1 2 3␣⟨改行なし⟩\n"},
    Shown{"blank line", "a\n\n", "a↵\n↵\n"},
    Shown{"spaces at a line end only", "a b  \n", "a b␣␣↵\n"},
    Shown{"tab", "a\tb\t\n", "a⇥b⇥↵\n"},
    Shown{"CR", "a \r\n", "a␣␍↵\n"},
    Shown{"full-width space", "値　　　=123\n", "値□□□=123↵\n"},
    Shown{"control byte", "a\x07\x7f\n", "a⟨0x07⟩⟨0x7F⟩↵\n"},
    Shown{"zero byte", std::string("a\0b\n", 4), "a⟨0x00⟩b↵\n"},
    Shown{"bytes that are not UTF-8", "\x82\xa0\xe3\x81", "⟨0x82⟩⟨0xA0⟩⟨0xE3⟩⟨0x81⟩⟨改行なし⟩\n"},
    Shown{"byte order mark", "\xef\xbb\xbfx\n", "⟨U+FEFF⟩x↵\n"},
    Shown{"no-break space", "a\xc2\xa0" "b\n", "a⟨U+00A0⟩b↵\n"},
    Shown{"a symbol of the display itself", "↵␣\n", "⟨U+21B5⟩⟨U+2423⟩↵\n"},
    Shown{"Japanese and full-width text as it is", "肥満（１度）\n", "肥満（１度）↵\n"}};

COURSE_TESTS(Characters, Visible, ShowsEveryInvisibleCharacter, characters,
             shows_every_invisible_character);

TEST(Visible, EnglishNotes)
{
    EXPECT_EQ(check::visible("", Language::english), "⟨empty⟩\n");
    EXPECT_EQ(check::visible("a", Language::english), "a⟨no newline⟩\n");
}

TEST(Legend, NamesOnlyTheSymbolsUsed)
{
    EXPECT_EQ(check::legend("abc\n"), "");
    EXPECT_EQ(check::legend(check::visible("a \n")), "記号: ↵ 改行、␣ 行末の半角スペース\n");
    EXPECT_EQ(check::legend(check::visible("\t\r　"), Language::english),
              "Symbols: ␍ carriage return (CR), ⇥ tab, □ full-width space, "
              "⟨…⟩ a note, not part of the text\n");
}

// ---- The block for a text --------------------------------------------------------

struct Block {
    std::string label;
    std::string expected;
    std::string actual;
    std::string shown;
    Language language = Language::japanese;
};

void shows_the_lines_around_the_first_difference(const Block& b)
{
    EXPECT_EQ(check::show_text_difference(b.expected, b.actual, b.language), b.shown);
}

std::string numbered_lines(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; i++) {
        text += std::to_string(i) + "\n";
    }
    return text;
}

const Block blocks[] = {
    Block{"full-width digit", "体重(kg)>身長(cm)>25.0 肥満（１度）\n",
          "体重(kg)>身長(cm)>25.0 肥満（1度）\n",
          "1行目の23文字目: 全角の「１」ではなく半角の「1」があります\n"
          "期待 1 | 体重(kg)>身長(cm)>25.0 肥満（１⟨全角⟩度）↵\n"
          "実際 1 | 体重(kg)>身長(cm)>25.0 肥満（1⟨半角⟩度）↵\n"
          "       |                              ^\n"
          "記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"every width pair of the line noted", "肥満（１度）\n", "肥満(1度)\n",
          "1行目の3文字目: 全角の「（」ではなく半角の「(」があります\n"
          "期待 1 | 肥満（⟨全角⟩１⟨全角⟩度）⟨全角⟩↵\n"
          "実際 1 | 肥満(⟨半角⟩1⟨半角⟩度)⟨半角⟩↵\n"
          "       |     ^\n"
          "記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"full-width equals", "アドレス=0x10\n値　　　=123\n", "アドレス=0x10\n値　　　＝123\n",
          "2行目の5文字目: 半角の「=」ではなく全角の「＝」があります\n"
          "     1 | アドレス=0x10\n"
          "期待 2 | 値□□□=⟨半角⟩123↵\n"
          "実際 2 | 値□□□＝⟨全角⟩123↵\n"
          "       |      ^\n"
          "記号: ↵ 改行、□ 全角スペース、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"missing final newline", "整数>5\n奇数です\n", "整数>5\n奇数です",
          "2行目の5文字目: 最後の改行がありません\n"
          "     1 | 整数>5\n"
          "期待 2 | 奇数です↵\n"
          "実際 2 | 奇数です⟨改行なし⟩\n"
          "       |         ^\n"
          "記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"missing trailing space", "1 2 3 4 5 6 7 8 9 ", "1 2 3 4 5 6 7 8 9",
          "1行目の18文字目: 行末の半角スペースがありません\n"
          "期待 1 | 1 2 3 4 5 6 7 8 9␣⟨改行なし⟩\n"
          "実際 1 | 1 2 3 4 5 6 7 8 9⟨改行なし⟩\n"
          "       |                  ^\n"
          "記号: ␣ 行末の半角スペース、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"CRLF", "a\nb\n", "a\r\nb\r\n",
          "1行目の2文字目: 改行がCR+LF（␍↵）になっています（正しくはLF（↵）だけ）\n"
          "期待 1 | a↵\n"
          "実際 1 | a␍↵\n"
          "       |  ^\n"
          "期待 2 | b↵\n"
          "実際 2 | b␍↵\n"
          "記号: ↵ 改行、␍ CR（復帰）\n"},
    Block{"extra line", "a\nb\n", "a\nb\nc\n",
          "3行目の1文字目: 出力が長すぎます（このあとの「c」は余分です）\n"
          "     1 | a\n"
          "     2 | b\n"
          "期待 3 | ⟨終わり⟩\n"
          "実際 3 | c↵\n"
          "       | ^\n"
          "記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"output ends early", "a\nb\nc\nd\n", "a\nb\n",
          "3行目の1文字目: ここで出力が終わっています（このあとの「c」から2行がありません）\n"
          "     1 | a\n"
          "     2 | b\n"
          "期待 3 | c↵\n"
          "実際 3 | ⟨終わり⟩\n"
          "       | ^\n"
          "期待 4 | d↵\n"
          "記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"long output shows a few lines", numbered_lines(1, 20),
          numbered_lines(1, 9) + numbered_lines(11, 20),
          "10行目の1文字目: 「10」の行がありません\n"
          "（前の7行は省略）\n"
          "      8 | 8\n"
          "      9 | 9\n"
          "期待 10 | 10↵\n"
          "実際 10 | 11↵\n"
          "        | ^\n"
          "期待 11 | 11↵\n"
          "実際 11 | 12↵\n"
          "期待 12 | 12↵\n"
          "実際 12 | 13↵\n"
          "（あと期待8行、実際7行は省略）\n"
          "記号: ↵ 改行\n"},
    Block{"equal lines after the difference shown once", "x=1\ny=2\nz=3\nw=4\n",
          "x=1\ny=5\nz=3\nw=4\n",
          "2行目の3文字目: 「2」ではなく「5」があります\n"
          "     1 | x=1\n"
          "期待 2 | y=2↵\n"
          "実際 2 | y=5↵\n"
          "       |   ^\n"
          "     3 | z=3\n"
          "     4 | w=4\n"
          "記号: ↵ 改行\n"},
    Block{"long line shows the part around the difference",
          std::string(300, 'x') + "\n", std::string(200, 'x') + "y" + std::string(99, 'x') + "\n",
          "1行目の201文字目: 「x」ではなく「y」があります\n"
          "期待 1 | ⟨省略⟩" + std::string(120, 'x') + "⟨省略⟩\n"
          "実際 1 | ⟨省略⟩" + std::string(40, 'x') + "y" + std::string(79, 'x') + "⟨省略⟩\n"
          "       |       " + std::string(40, ' ') + "^\n"
          "記号: ⟨…⟩ 説明（出力の文字ではありません）\n"},
    Block{"English", "体重(kg)>身長(cm)>25.0 肥満（１度）\n", "体重(kg)>身長(cm)>25.0 肥満（1度）\n",
          "Line 1, character 23: half-width \"1\" instead of full-width \"１\"\n"
          "expected 1 | 体重(kg)>身長(cm)>25.0 肥満（１⟨full-width⟩度）↵\n"
          "actual   1 | 体重(kg)>身長(cm)>25.0 肥満（1⟨half-width⟩度）↵\n"
          "           |                              ^\n"
          "Symbols: ↵ newline, ⟨…⟩ a note, not part of the text\n",
          Language::english}};

COURSE_TESTS(Blocks, ShowText, ShowsTheLinesAroundTheFirstDifference, blocks,
             shows_the_lines_around_the_first_difference);

// Two texts that differ only in something a terminal does not show: the
// two lines shown for the difference must not look alike.
struct LookAlike {
    std::string label;
    std::string expected;
    std::string actual;
};

std::string row_after(const std::string& block, const std::string& label)
{
    std::istringstream lines(block);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(label, 0) == 0) {
            return line.substr(line.find('|'));
        }
    }
    return "";
}

void are_shown_apart(const LookAlike& row)
{
    std::string block = check::show_text_difference(row.expected, row.actual);
    std::string shown_e = row_after(block, "期待");
    std::string shown_a = row_after(block, "実際");
    ASSERT_NE(shown_e, "") << block;
    ASSERT_NE(shown_a, "") << block;
    EXPECT_NE(shown_e, shown_a) << block;
    EXPECT_NE(shown_e.back(), ' ') << block;
    EXPECT_NE(shown_a.back(), ' ') << block;
}

const LookAlike pairs[] = {
    LookAlike{"final newline", "1 2 3\n", "1 2 3"},
    LookAlike{"final space", "1 2 3 ", "1 2 3"},
    LookAlike{"space before the newline", "a \n", "a\n"},
    LookAlike{"CR", "a\n", "a\r\n"},
    LookAlike{"extra blank line", "a\n", "a\n\n"},
    LookAlike{"tab for spaces", "a\tb\n", "a    b\n"},
    LookAlike{"tab at the end", "a\t\n", "a \n"},
    LookAlike{"full-width space for two spaces", "海野　湊\n", "海野  湊\n"},
    LookAlike{"no-break space", "a b\n", "a\xc2\xa0" "b\n"},
    LookAlike{"byte order mark", "x\n", "\xef\xbb\xbfx\n"},
    LookAlike{"zero byte", "x\n", std::string("x\0\n", 3)},
    LookAlike{"zero-width space", "ab\n", "a\xe2\x80\x8b" "b\n"}};

COURSE_TESTS(Pairs, LookAlikes, AreShownApart, pairs, are_shown_apart);

// ---- Raw-byte files ----------------------------------------------------------------

std::string zeros(size_t count)
{
    return std::string(count, '\0');
}

std::string person(const std::string& age)
{
    return "vorn" + zeros(96) + from_hex(age) + from_hex("00 00 00 00 00 F0 65 40 9A 99 99 99 99 19 4E 40");
}

std::string book(const std::string& title, const std::string& author, const std::string& numbers)
{
    return title + zeros(100 - title.size()) + author + zeros(100 - author.size()) +
           from_hex(numbers) + zeros(3);
}

const std::string book1 = book("プログラミング入門", "海野 湊", "F0 07 00 00 E8 03 00 00 01");
const std::string book2 = book("実践統計学", "早瀬 美空", "EC 07 00 00 DC 05 00 00 00");
const std::string book3 = book("データサイエンス門", "氷室 圭吾", "F3 07 00 00 B0 04 00 00 01");
const std::string books = book1 + book2 + book3;

std::string with_byte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

struct Bytes {
    std::string label;
    std::string file;
    std::string expected;
    std::string actual;
    std::string shown;
    Language language = Language::japanese;
};

void shows_the_first_differing_byte_in_its_record(const Bytes& b)
{
    check::Layout layout = check::layout_for(b.file, b.expected.size());
    EXPECT_EQ(check::show_bytes_difference(b.expected, b.actual, layout, b.language), b.shown);
}

const Bytes files[] = {
    Bytes{"age of a person", "person.dat", person("15 00 00 00"), person("16 00 00 00"),
          "位置100のバイトが違います: 期待 0x15、実際 0x16（位置は先頭を0として数えます）\n"
          "1件目の person の age（位置100〜103）: 期待 21、実際 22\n"
          "期待 92 | 00 00 00 00 00 00 00 00 15 00 00 00 00 00 00 00\n"
          "実際 92 | 00 00 00 00 00 00 00 00 16 00 00 00 00 00 00 00\n"
          "                                  ^^\n"},
    Bytes{"price of the second book", "../book-csv-to-binary/book.dat", books,
          book1 + book("実践統計学", "早瀬 美空", "EC 07 00 00 40 06 00 00 00") + book3,
          "位置416のバイトが違います: 期待 0xDC、実際 0x40（位置は先頭を0として数えます）\n"
          "2件目の book の price（位置416〜419）: 期待 1500、実際 1600\n"
          "期待 408 | 00 00 00 00 EC 07 00 00 DC 05 00 00 00 00 00 00\n"
          "実際 408 | 00 00 00 00 EC 07 00 00 40 06 00 00 00 00 00 00\n"
          "                                   ^^\n"},
    Bytes{"actual file shorter", "bookarray.dat", books, book1 + book2,
          "実際のファイルは位置424で終わっています（あと212バイト足りません）\n"
          "大きさ: 期待 636バイト、実際 424バイト\n"
          "3件目の book の title（位置424〜523）: 期待 「データサイエンス門」、実際 （足りません）\n"
          "期待 416 | DC 05 00 00 00 00 00 00 E3 83 87 E3 83 BC E3 82\n"
          "実際 416 | DC 05 00 00 00 00 00 00 -- -- -- -- -- -- -- --\n"
          "                                   ^^\n"
          "-- はファイルの終わりより後です\n"},
    Bytes{"actual file longer", "array.dat", from_hex("08 00 00 00 09 00 00 00"),
          from_hex("08 00 00 00 09 00 00 00 0A 00 00 00"),
          "位置8で終わるはずのファイルが、あと4バイト続いています\n"
          "大きさ: 期待 8バイト、実際 12バイト\n"
          "期待 0 | 08 00 00 00 09 00 00 00 -- -- -- --\n"
          "実際 0 | 08 00 00 00 09 00 00 00 0A 00 00 00\n"
          "                                 ^^\n"
          "-- はファイルの終わりより後です\n"},
    Bytes{"element of the int array", "array.dat",
          from_hex("01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 "
                   "07 00 00 00 08 00 00 00 09 00 00 00"),
          from_hex("01 00 00 00 02 00 00 00 04 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 "
                   "07 00 00 00 08 00 00 00 09 00 00 00"),
          "位置8のバイトが違います: 期待 0x03、実際 0x04（位置は先頭を0として数えます）\n"
          "int の配列の要素[2]（位置8〜11）: 期待 3、実際 4\n"
          "期待 0 | 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00\n"
          "実際 0 | 01 00 00 00 02 00 00 00 04 00 00 00 04 00 00 00\n"
          "                                 ^^\n"},
    Bytes{"element of the double array", "double-array-dump/array.dat",
          from_hex("00 00 00 00 00 00 F8 3F 9A 99 99 99 99 99 C9 3F 9A 99 99 99 99 99 01 40 "
                   "00 00 00 00 00 00 FC 3F 7B 14 AE 47 E1 7A D4 3F"),
          from_hex("00 00 00 00 00 00 F8 3F 9A 99 99 99 99 99 C9 3F 9A 99 99 99 99 99 01 40 "
                   "00 00 00 00 00 00 FC 3F 7B 14 AE 47 E1 7A E4 3F"),
          "位置38のバイトが違います: 期待 0xD4、実際 0xE4（位置は先頭を0として数えます）\n"
          "double の配列の要素[4]（位置32〜39）: 期待 0.32、実際 0.64\n"
          "期待 30 | FC 3F 7B 14 AE 47 E1 7A D4 3F\n"
          "実際 30 | FC 3F 7B 14 AE 47 E1 7A E4 3F\n"
          "                                  ^^\n"},
    Bytes{"padding of a book", "book.dat", books, with_byte(books, 210, 1),
          "位置210のバイトが違います: 期待 0x00、実際 0x01（位置は先頭を0として数えます）\n"
          "1件目の book の詰め物のバイト（位置209〜211）: 読む側は使いません\n"
          "期待 202 | 00 00 E8 03 00 00 01 00 00 00 E5 AE 9F E8 B7 B5\n"
          "実際 202 | 00 00 E8 03 00 00 01 00 01 00 E5 AE 9F E8 B7 B5\n"
          "                                   ^^\n"},
    Bytes{"title after its ending zero", "book.dat", books, with_byte(books, 90, 'x'),
          "位置90のバイトが違います: 期待 0x00、実際 0x78（位置は先頭を0として数えます）\n"
          "1件目の book の title（位置0〜99）: 文字列はどちらも「プログラミング入門」で、"
          "違いは終わりの0のバイトより後です（読む側は使いません）\n"
          "期待 82 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
          "実際 82 | 00 00 00 00 00 00 00 00 78 00 00 00 00 00 00 00\n"
          "                                  ^^\n"},
    Bytes{"name of a person", "person.dat", person("15 00 00 00"), "vorm" + person("15 00 00 00").substr(4),
          "位置3のバイトが違います: 期待 0x6E、実際 0x6D（位置は先頭を0として数えます）\n"
          "1件目の person の name（位置0〜99）: 期待 「vorn」、実際 「vorm」\n"
          "期待 0 | 76 6F 72 6E 00 00 00 00 00 00 00 00 00 00 00 00\n"
          "実際 0 | 76 6F 72 6D 00 00 00 00 00 00 00 00 00 00 00 00\n"
          "                  ^^\n"},
    Bytes{"no layout", "data.bin", "abc", "abd",
          "位置2のバイトが違います: 期待 0x63、実際 0x64（位置は先頭を0として数えます）\n"
          "期待 0 | 61 62 63\n"
          "実際 0 | 61 62 64\n"
          "               ^^\n"},
    Bytes{"English", "person.dat", person("15 00 00 00"), person("16 00 00 00").substr(0, 102),
          "Byte 100 differs: expected 0x15, actual 0x16 (bytes count from 0)\n"
          "Size: expected 120 bytes, actual 102 bytes\n"
          "age of the 1st person (bytes 100-103): expected 21, actual (cut short)\n"
          "expected 92 | 00 00 00 00 00 00 00 00 15 00 00 00 00 00 00 00\n"
          "actual   92 | 00 00 00 00 00 00 00 00 16 00 -- -- -- -- -- --\n"
          "                                      ^^\n"
          "-- is past the end of the file\n",
          Language::english}};

COURSE_TESTS(Files, ShowBytes, ShowsTheFirstDifferingByteInItsRecord, files,
             shows_the_first_differing_byte_in_its_record);

TEST(ShowBytes, IdenticalFilesShowNothing)
{
    EXPECT_EQ(check::show_bytes_difference(books, books, check::layout_for("book.dat", 636)), "");
}

// ---- Layouts of the course's files -------------------------------------------------

// The records as the chapter 21 programs declare them.
typedef struct {
    char name[100];
    int age;
    double height;
    double weight;
} person_record;

typedef struct {
    char title[100];
    char author[100];
    int year;
    int price;
    bool ebook;
} book_record;

void expect_field(const check::Layout& layout, size_t index, const std::string& name,
                  size_t offset, size_t size)
{
    ASSERT_LT(index, layout.fields.size());
    EXPECT_EQ(layout.fields[index].name, name);
    EXPECT_EQ(layout.fields[index].offset, offset) << name;
    EXPECT_EQ(layout.fields[index].size, size) << name;
}

TEST(LayoutFor, PersonIsTheProgramsRecord)
{
    check::Layout layout = check::layout_for("person.dat", 120);
    EXPECT_EQ(layout.record, "person");
    EXPECT_EQ(layout.record_size, sizeof(person_record));
    ASSERT_EQ(layout.fields.size(), 4u);
    expect_field(layout, 0, "name", offsetof(person_record, name), sizeof(person_record::name));
    expect_field(layout, 1, "age", offsetof(person_record, age), sizeof(int));
    expect_field(layout, 2, "height", offsetof(person_record, height), sizeof(double));
    expect_field(layout, 3, "weight", offsetof(person_record, weight), sizeof(double));
}

TEST(LayoutFor, BookIsTheProgramsRecord)
{
    for (const char* file : {"book.dat", "bookarray.dat", "../book-binary-to-array/bookarray.dat"}) {
        check::Layout layout = check::layout_for(file, 636);
        EXPECT_EQ(layout.record, "book") << file;
        EXPECT_EQ(layout.record_size, sizeof(book_record)) << file;
        ASSERT_EQ(layout.fields.size(), 5u) << file;
        expect_field(layout, 0, "title", offsetof(book_record, title), sizeof(book_record::title));
        expect_field(layout, 1, "author", offsetof(book_record, author), sizeof(book_record::author));
        expect_field(layout, 2, "year", offsetof(book_record, year), sizeof(int));
        expect_field(layout, 3, "price", offsetof(book_record, price), sizeof(int));
        expect_field(layout, 4, "ebook", offsetof(book_record, ebook), sizeof(bool));
    }
}

TEST(LayoutFor, ArrayByItsSize)
{
    EXPECT_EQ(check::layout_for("array.dat", 36).record, "int");
    EXPECT_EQ(check::layout_for("array.dat", 36).record_size, sizeof(int));
    EXPECT_EQ(check::layout_for("array.dat", 40).record, "double");
    EXPECT_EQ(check::layout_for("array.dat", 40).record_size, sizeof(double));
    EXPECT_EQ(check::layout_for("array.dat", 41).record_size, 0u);
}

TEST(LayoutFor, OtherFilesHaveNone)
{
    for (const char* file : {"data.csv", "copy.txt", "person.txt", "dat", ""}) {
        check::Layout layout = check::layout_for(file, 120);
        EXPECT_EQ(layout.record_size, 0u) << file;
        EXPECT_TRUE(layout.fields.empty()) << file;
    }
}

// The layouts by name are those of the files that hold them.
struct Named {
    std::string label;    // the layout's name
    std::string file;
    size_t size;
};

std::string in_words(const check::Layout& layout)
{
    std::string text = layout.record + " " + std::to_string(layout.record_size) + ":";
    for (const check::Field& f : layout.fields) {
        text += " " + f.name + "@" + std::to_string(f.offset) + "+" + std::to_string(f.size) + "/" +
                std::to_string(static_cast<int>(f.type));
    }
    return text;
}

void is_the_layout_of_its_file(const Named& n)
{
    check::Layout layout = check::layout_named(n.label);
    EXPECT_GT(layout.record_size, 0u);
    EXPECT_EQ(in_words(layout), in_words(check::layout_for(n.file, n.size)));
}

const Named names[] = {
    Named{"person", "person.dat", 120},
    Named{"book", "bookarray.dat", 636},
    Named{"int32 array", "array.dat", 36},
    Named{"float64 array", "array.dat", 40}};

COURSE_TESTS(Names, LayoutNamed, IsTheLayoutOfItsFile, names, is_the_layout_of_its_file);

TEST(LayoutNamed, OtherNamesHaveNone)
{
    for (const char* name : {"person.dat", "int", "double", "Book", ""}) {
        EXPECT_EQ(check::layout_named(name).record_size, 0u) << name;
        EXPECT_TRUE(check::layout_named(name).fields.empty()) << name;
    }
}

// ---- The places in a sanitizer's report ---------------------------------------

const std::string program = "/tmp/course-check-AbC123/program/bmi-classifier";
const std::string real_program = "/real/tmp/course-check-AbC123/program/bmi-classifier";
const std::vector<std::string> modules = {program, real_program};
const std::string libc = "/lib/x86_64-linux-gnu/libc.so.6";

// What "addr2line -a -f -i -C -e PROGRAM" says of the program's offsets:
// main, a function inlined into main, the runtime's malloc (no lines),
// _start (none either) and an address it knows nothing of.
const std::string addr2line_output =
    "0x00000000000e4ef1\n"
    "main\n"
    "/home/hanako/bmi.c:11\n"
    "0x0000000000009390\n"
    "_start\n"
    "??:?\n"
    "0x000000000009d1ff\n"
    "malloc\n"
    "asan_malloc_linux.o:?\n"
    "0x00000000000e4e6d\n"
    "copy_of\n"
    "/home/hanako/bmi.c:8 (discriminator 2)\n"
    "main\n"
    "/home/hanako/bmi.c:15\n"
    "0x0000000000001234\n"
    "??\n"
    "??:0\n";

std::string in_words(const std::vector<check::Symbol>& calls)
{
    std::string text;
    for (const check::Symbol& p : calls) {
        text += "[" + p.function + "|" + p.file + "|" + p.line + "]";
    }
    return text;
}

TEST(PlacesIn, ReadsAddr2line)
{
    check::Places places = check::places_in(addr2line_output);
    EXPECT_EQ(places.size(), 5u);
    EXPECT_EQ(in_words(places[0xe4ef1]), "[main|/home/hanako/bmi.c|11]");
    EXPECT_EQ(in_words(places[0x9390]), "[_start||]");
    EXPECT_EQ(in_words(places[0x9d1ff]), "[malloc||]");
    EXPECT_EQ(in_words(places[0xe4e6d]), "[copy_of|/home/hanako/bmi.c|8][main|/home/hanako/bmi.c|15]");
    EXPECT_EQ(in_words(places[0x1234]), "[||]");
}

TEST(PlacesIn, ReadsLlvmSymbolizer)
{
    check::Places places = check::places_in(
        "0xe4e6d\ncopy_of\n/home/hanako/bmi.c:8:18\nmain\n/home/hanako/bmi.c:15:19\n\n"
        "0x9390\n_start\n??:0:0\n\n"
        "0x9d1ff\nmalloc\nasan_malloc_linux.o:0:0\n\n");
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(in_words(places[0xe4e6d]), "[copy_of|/home/hanako/bmi.c|8:18][main|/home/hanako/bmi.c|15:19]");
    EXPECT_EQ(in_words(places[0x9390]), "[_start||]");
    EXPECT_EQ(in_words(places[0x9d1ff]), "[malloc||]");
}

TEST(OffsetsIn, TheProgramsFramesAndSummaryEachOnce)
{
    std::string report =
        "READ of size 4 at 0x602000000010 thread T0\n"
        "    #0 0x55e212768ef1  (" + program + "+0xe4ef1)\n"
        "    #1 0x7f7925d55249  (" + libc + "+0x27249)\n"
        "    #2 0x55e21268d390  (" + real_program + "+0x9390) (BuildId: f1b18203)\n"
        "freed by thread T0 here:\n"
        "    #0 0x55e212768ef1  (" + program + "+0xe4ef1)\n"
        "SUMMARY: AddressSanitizer: heap-use-after-free (" + program + "+0xe4e6d) \n";
    EXPECT_EQ(check::offsets_in(report, modules), (std::vector<std::uint64_t>{0xe4ef1, 0x9390, 0xe4e6d}));
    EXPECT_TRUE(check::offsets_in(report, {"/tmp/other"}).empty());
}

struct Rewrite {
    std::string label;
    std::string report;   // as the sanitizer printed it without symbols
    std::string want;     // as the checker shows it
};

void as_the_sanitizer_would_have(const Rewrite& r)
{
    EXPECT_EQ(check::symbolized(r.report, modules, check::places_in(addr2line_output)), r.want);
}

const Rewrite reports[] = {
    Rewrite{"a frame in the program names its function and line",
            "    #0 0x55e212768ef1  (" + program + "+0xe4ef1)\n",
            "    #0 0x55e212768ef1 in main /home/hanako/bmi.c:11\n"},
    Rewrite{"the program by its real path",
            "    #0 0x55e212768ef1  (" + real_program + "+0xe4ef1)\n",
            "    #0 0x55e212768ef1 in main /home/hanako/bmi.c:11\n"},
    Rewrite{"a frame in the C library stays",
            "    #1 0x7f7925d55249  (" + libc + "+0x27249)\n",
            "    #1 0x7f7925d55249  (" + libc + "+0x27249)\n"},
    Rewrite{"a function without lines keeps its module and offset",
            "    #0 0x55e2126c51ff  (" + program + "+0x9d1ff)\n"
            "    #3 0x55e21268d390  (" + program + "+0x9390)\n",
            "    #0 0x55e2126c51ff in malloc (" + program + "+0x9d1ff)\n"
            "    #3 0x55e21268d390 in _start (" + program + "+0x9390)\n"},
    Rewrite{"clang's build id goes with a line, stays with a module",
            "    #0 0x55cdc6480f81  (" + program + "+0xe4ef1) (BuildId: f1b18203b4d8)\n"
            "    #1 0x7fcb4304f249  (" + libc + "+0x27249) (BuildId: 93ac61ec5a8e)\n"
            "    #2 0x55cdc63c3300  (" + program + "+0x9390) (BuildId: f1b18203b4d8)\n",
            "    #0 0x55cdc6480f81 in main /home/hanako/bmi.c:11\n"
            "    #1 0x7fcb4304f249  (" + libc + "+0x27249) (BuildId: 93ac61ec5a8e)\n"
            "    #2 0x55cdc63c3300 in _start (" + program + "+0x9390) (BuildId: f1b18203b4d8)\n"},
    Rewrite{"inlined calls are frames of their own, and the frames after them move on",
            "Direct leak of 11 byte(s) in 1 object(s) allocated from:\n"
            "    #0 0x55b3ef0d21ff  (" + program + "+0x9d1ff)\n"
            "    #1 0x55b3ef119e6d  (" + program + "+0xe4e6d)\n"
            "    #2 0x7f9a68435249  (" + libc + "+0x27249)\n"
            "\n"
            "Indirect leak of 4 byte(s) in 1 object(s) allocated from:\n"
            "    #0 0x55b3ef0d21ff  (" + program + "+0x9d1ff)\n"
            "    #1 0x7f9a68435249  (" + libc + "+0x27249)\n",
            "Direct leak of 11 byte(s) in 1 object(s) allocated from:\n"
            "    #0 0x55b3ef0d21ff in malloc (" + program + "+0x9d1ff)\n"
            "    #1 0x55b3ef119e6d in copy_of /home/hanako/bmi.c:8\n"
            "    #2 0x55b3ef119e6d in main /home/hanako/bmi.c:15\n"
            "    #3 0x7f9a68435249  (" + libc + "+0x27249)\n"
            "\n"
            "Indirect leak of 4 byte(s) in 1 object(s) allocated from:\n"
            "    #0 0x55b3ef0d21ff in malloc (" + program + "+0x9d1ff)\n"
            "    #1 0x7f9a68435249  (" + libc + "+0x27249)\n"},
    Rewrite{"an address the symbolizer knows nothing of stays",
            "    #0 0x55e2126a5234  (" + program + "+0x1234)\n"
            "    #1 0x55e2126a5555  (" + program + "+0x5555)\n",
            "    #0 0x55e2126a5234  (" + program + "+0x1234)\n"
            "    #1 0x55e2126a5555  (" + program + "+0x5555)\n"},
    Rewrite{"another program whose name starts the same stays",
            "    #0 0x55e212768ef1  (" + program + "2+0xe4ef1)\n",
            "    #0 0x55e212768ef1  (" + program + "2+0xe4ef1)\n"},
    Rewrite{"the summary names the place, as gcc's runtime does",
            "SUMMARY: AddressSanitizer: heap-use-after-free (" + program + "+0xe4ef1) \n",
            "SUMMARY: AddressSanitizer: heap-use-after-free /home/hanako/bmi.c:11 in main\n"},
    Rewrite{"the summary names the place, as clang's runtime does",
            "SUMMARY: AddressSanitizer: SEGV (" + program + "+0xe4ef1) (BuildId: f1b18203b4d8) \n",
            "SUMMARY: AddressSanitizer: SEGV /home/hanako/bmi.c:11 in main\n"},
    Rewrite{"a summary in the runtime keeps its module",
            "SUMMARY: AddressSanitizer: stack-overflow (" + program + "+0x9d1ff) ",
            "SUMMARY: AddressSanitizer: stack-overflow (" + program + "+0x9d1ff) in malloc"},
    Rewrite{"a report with no frames stays, to the last byte",
            "bmi.c:9:9: runtime error: signed integer overflow: 1 + 2147483647 cannot be represented in type 'int'\n"
            "SUMMARY: AddressSanitizer: 100 byte(s) leaked in 1 allocation(s).\n"
            "#1 0x12 is what I typed",
            "bmi.c:9:9: runtime error: signed integer overflow: 1 + 2147483647 cannot be represented in type 'int'\n"
            "SUMMARY: AddressSanitizer: 100 byte(s) leaked in 1 allocation(s).\n"
            "#1 0x12 is what I typed"},
    Rewrite{"a frame already named stays",
            "    #0 0x55e212768ef1 in main /home/hanako/bmi.c:11\n",
            "    #0 0x55e212768ef1 in main /home/hanako/bmi.c:11\n"}};

COURSE_TESTS(Reports, Symbolized, AsTheSanitizerWouldHave, reports, as_the_sanitizer_would_have);

}  // namespace
