#include "explain.h"

#include <string.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace check {

namespace {

// The hint for a warning of the mistakes learners make most.
std::string hint_for(const std::string& message, Language l)
{
    std::smatch m;
    static const std::regex scanf_value(
        "expects argument of type '(int|double|float|char|long) \\*'.*has type '(int|double|float|char|long)'");
    static const std::regex wanted_got("'%[^']*' expects argument of type '([^']*)', but argument \\d+ has type '([^']*)'");
    static const std::regex clang_wanted_got("format specifies type '([^']*)' but the argument has type '([^']*)'");
    static const std::regex unset("'([A-Za-z_0-9]+)' (is used uninitialized|may be used uninitialized)|variable '([A-Za-z_0-9]+)' is uninitialized");
    static const std::regex undeclared("implicit declaration of function '([A-Za-z_0-9]+)'");
    if (std::regex_search(message, m, scanf_value) ||
        (std::regex_search(message, m, clang_wanted_got) && m[1].str().ends_with(" *") &&
         !m[2].str().ends_with("*"))) {
        return say(l, "scanf で読み込む変数の前に & がありません。scanf(\"%d\", &data) のように書きます。",
                   "The variable that scanf reads into needs an & before it: scanf(\"%d\", &data).");
    }
    if (std::regex_search(message, m, wanted_got) || std::regex_search(message, m, clang_wanted_got)) {
        std::string wanted = m[1], got = m[2];
        if (wanted == "int" && got == "double") {
            return say(l, "%d に double の値を渡しています。double は printf では %f、scanf では %lf です。",
                       "%d is given a double. A double is printed with %f (read with %lf in scanf).");
        }
        if (wanted == "double" && got == "int") {
            return say(l, "%f に int の値を渡しています。int は %d で表示します。",
                       "%f is given an int. An int is printed with %d.");
        }
        if (wanted == "float *" && got == "double *") {
            return say(l, "double を scanf で読むときは %f ではなく %lf です。",
                       "scanf reads a double with %lf, not %f.");
        }
        return say(l, "printf・scanf の変換指定（%d など）と、渡した値の型が合っていません。",
                   "A conversion of printf or scanf (such as %d) does not match the type of its argument.");
    }
    if (message.find("too many arguments for format") != std::string::npos ||
        message.find("data argument not used by format string") != std::string::npos) {
        return say(l, "変換指定（%d など）の数より、渡した値の数が多すぎます。",
                   "There are more arguments than conversions (such as %d).");
    }
    if (message.find("expects a matching") != std::string::npos ||
        message.find("more '%' conversions than data arguments") != std::string::npos) {
        return say(l, "変換指定（%d など）に対応する値が渡されていません。",
                   "A conversion (such as %d) has no argument to go with it.");
    }
    if (std::regex_search(message, m, unset)) {
        std::string name = m[1].matched ? m[1].str() : m[3].str();
        return std::string(say(l, "変数 ", "The variable ")) + name +
               say(l, " に値を入れる前に使っています。宣言のときに 0 などの値を入れてください。",
                   " is used before it is given a value. Give it one where it is declared, such as 0.");
    }
    if (message.find("used after") != std::string::npos) {
        return say(l, "free した後のメモリを使っています。free は使い終わってからにします。",
                   "Memory is used after free: free it only when it is no longer used.");
    }
    if (std::regex_search(message, m, undeclared)) {
        return std::string(say(l, "関数 ", "The function ")) + m[1].str() +
               say(l, " が宣言されていません。#include の書き忘れか、名前の打ち間違いです。",
                   " is not declared: an #include is missing, or the name is misspelt.");
    }
    return "";
}

// The part of PATH a learner knows: the name as they gave it, if it is one.
std::string as_given(const std::string& path, const std::vector<std::string>& sources)
{
    for (const std::string& source : sources) {
        if (path == source || std::filesystem::path(path).filename() ==
                                  std::filesystem::path(source).filename()) {
            return std::filesystem::path(source).filename().string();
        }
    }
    return "";
}

// The first place in ERR, from START on, that lies in one of SOURCES, as
// "file:line"; frames look like "#0 0x... in main /path/bmi.c:12:5".
std::string place_in(const std::string& err, size_t start, const std::vector<std::string>& sources)
{
    static const std::regex frame(" in [^ ]+ ([^ :\\n]+):(\\d+)");
    auto begin = std::sregex_iterator(err.begin() + static_cast<long>(start), err.end(), frame);
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        std::string file = as_given((*it)[1], sources);
        if (!file.empty()) {
            return file + ":" + (*it)[2].str();
        }
    }
    return "";
}

std::string sentence(const std::string& place, const std::string& what, Language l)
{
    if (place.empty()) {
        return what;
    }
    return l == Language::japanese ? place + " で、" + what : place + ": " + what;
}

}  // namespace

std::vector<Warning> warnings_in(const std::string& output, Language language)
{
    std::vector<Warning> found;
    static const std::regex line("^([^:\\n]+):(\\d+):(\\d+:)? warning: (.*)$");
    std::istringstream lines(output);
    std::string text;
    std::smatch m;
    while (std::getline(lines, text)) {
        if (std::regex_match(text, m, line)) {
            std::string file = std::filesystem::path(m[1].str()).filename().string();
            Warning warning{file + ":" + m[2].str(), m[4], hint_for(m[4], language)};
            bool again = !found.empty() && found.back().where == warning.where &&
                         found.back().message == warning.message;
            if (!again) {
                found.push_back(warning);
            }
        }
    }
    return found;
}

std::string explain_sanitizer(const std::string& err, const std::vector<std::string>& sources,
                              Language l)
{
    std::smatch m;
    // UndefinedBehaviorSanitizer: "bmi.c:12:9: runtime error: ..."
    static const std::regex ub("([^ \\n:]+):(\\d+):\\d+: runtime error: ([^\\n]*)");
    static const std::regex asan("ERROR: AddressSanitizer: ([a-z-]+)");
    if (std::regex_search(err, m, ub)) {
        std::string file = as_given(m[1], sources);
        std::string place = file.empty() ? "" : file + ":" + m[2].str();
        std::string what = m[3];
        std::string words;
        if (what.find("signed integer overflow") != std::string::npos ||
            what.find("negation of") != std::string::npos) {
            words = say(l, "int の範囲を超える計算をしています（符号付き整数のオーバーフロー）。",
                        "a calculation goes past the range of int (signed integer overflow).");
        } else if (what.find("division by zero") != std::string::npos) {
            words = say(l, "0 で割っています。", "it divides by zero.");
        } else if (what.find("insufficient space") != std::string::npos) {
            words = what.starts_with("store")
                        ? say(l, "配列（確保した領域）の範囲外に書き込んでいます。",
                              "it writes past the end of an array (or of the memory it got).")
                        : say(l, "配列（確保した領域）の範囲外を読んでいます。",
                              "it reads past the end of an array (or of the memory it got).");
        } else if (what.find("out of bounds") != std::string::npos) {
            words = say(l, "配列の範囲外の添字を使っています。", "an array index is out of bounds.");
        } else if (what.find("null pointer") != std::string::npos) {
            words = say(l, "NULL ポインタの先を使っています。", "it uses what a null pointer points to.");
        } else if (what.find("shift") != std::string::npos) {
            words = say(l, "シフトの幅が型のビット数を超えています。", "a shift is wider than its type.");
        } else {
            words = std::string(say(l, "未定義の動作です: ", "undefined behaviour: ")) + what;
        }
        return sentence(place, words, l);
    }
    if (err.find("ERROR: LeakSanitizer: detected memory leaks") != std::string::npos) {
        size_t at = err.find("ERROR: LeakSanitizer");
        return sentence(place_in(err, at, sources),
                        say(l, "malloc したメモリを free していません。",
                            "memory from malloc is never freed."),
                        l);
    }
    if (std::regex_search(err, m, asan)) {
        size_t at = static_cast<size_t>(m.position(0));
        std::string kind = m[1];
        bool writes = err.find("WRITE of size", at) != std::string::npos;
        std::string words;
        if (kind.ends_with("buffer-overflow")) {
            words = writes ? say(l, "配列（確保した領域）の範囲外に書き込んでいます。",
                                 "it writes past the end of an array (or of the memory it got).")
                           : say(l, "配列（確保した領域）の範囲外を読んでいます。",
                                 "it reads past the end of an array (or of the memory it got).");
        } else if (kind == "heap-use-after-free") {
            words = say(l, "free した後のメモリを使っています。", "it uses memory after freeing it.");
        } else if (kind == "attempting" && err.find("double-free", at) != std::string::npos) {
            words = say(l, "同じメモリを2回 free しています。", "it frees the same memory twice.");
        } else if (kind == "SEGV") {
            words = err.find("address 0x000000000000", at) != std::string::npos
                        ? say(l, "NULL ポインタの先を使っています。", "it uses what a null pointer points to.")
                        : say(l, "自分のものでないメモリを使っています（初期化していないポインタなど）。",
                              "it uses memory it does not own (an unset pointer, perhaps).");
        } else if (kind == "stack-overflow") {
            words = say(l, "関数の呼び出しが深すぎます（終わらない再帰など）。",
                        "function calls nest too deep (a recursion that never ends?).");
        } else if (kind.starts_with("stack-use-after")) {
            words = say(l, "もう終わった関数の変数を使っています。",
                        "it uses a variable of a function that has already returned.");
        } else {
            words = std::string(say(l, "メモリの誤った使い方です: ", "a memory error: ")) + kind;
        }
        return sentence(place_in(err, at, sources), words, l);
    }
    return "";
}

std::string signal_name(int signal)
{
    const char* name = strsignal(signal);
    return name ? name : std::to_string(signal);
}

}  // namespace check
