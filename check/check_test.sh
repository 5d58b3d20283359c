#!/bin/sh
# ./course check against small wrong programs: each must give its hint,
# and a right program must pass.  Usage:
#   check_test.sh COURSE-CHECK FIXTURES hint N   row N of FIXTURES/hints.tsv
#   check_test.sh COURSE-CHECK FIXTURES reports  whole reports, to the byte
#   check_test.sh COURSE-CHECK FIXTURES class    a class's lines and CSV
#   check_test.sh COURSE-CHECK FIXTURES locales  the same report in any locale
set -u
checker=$1
fixtures=$2
part=$3
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES=

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failed"
        exit 1
    fi
    exit 0
}

# A row of hints.tsv: NAME, FILES, STATUS, TEXT (tab-separated).  The
# report of NAME built from FILES ends with STATUS (- for any) and holds TEXT.
if [ "$part" = hint ]; then
    tab=$(printf '\t')
    IFS="$tab" read -r name files want text <<END
$(sed -n "${4}p" "$fixtures/hints.tsv")
END
    # FILES may be several, separated by spaces.
    (cd "$fixtures" && "$checker" "$name" $files) >"$scratch/out" 2>&1
    status=$?
    [ "$want" = - ] || [ "$status" -eq "$want" ] || fail "$files: status $status, not $want"
    grep -qF -- "$text" "$scratch/out" || { fail "$files: no \"$text\" in:"; cat "$scratch/out"; }
    finish
fi

# A learner's locale never changes a report: the compiler's own messages
# (Japanese, with typographic quotes, where gcc-12-locales is installed)
# are read the same in ja_JP.UTF-8 as in C.UTF-8.
if [ "$part" = locales ]; then
    if ! locale -a 2>/dev/null | grep -qi '^ja_JP[.]utf-\?8$'; then
        echo "SKIP: no ja_JP.UTF-8 locale here (Debian: locales, with ja_JP.UTF-8 in /etc/locale.gen)"
        exit 77
    fi
    for files in two-line-message/unset-variable.c two-line-message/full-width-space.c \
                 bmi-classifier/scanf-without-ampersand.c bmi-classifier/undeclared-name.c; do
        program=${files%%/*}
        (cd "$fixtures" && LC_ALL=ja_JP.UTF-8 LANGUAGE=ja "$checker" "$program" "$files") >"$scratch/ja" 2>&1
        (cd "$fixtures" && LC_ALL=C.UTF-8 LANGUAGE= "$checker" "$program" "$files") >"$scratch/c" 2>&1
        cmp -s "$scratch/ja" "$scratch/c" || { fail "$files: the report depends on the locale:"; diff "$scratch/c" "$scratch/ja"; }
        if grep -q "警告:\|‘" "$scratch/ja"; then fail "$files: the compiler's localised words reach the report"; fi
    done
    (cd "$fixtures" && LC_ALL=ja_JP.UTF-8 "$checker" two-line-message two-line-message/unset-variable.c) |
        grep -qF "変数 lines に値を入れる前に使っています" || fail "no hint for the unset variable in ja_JP.UTF-8"
    finish
fi

if [ "$part" = reports ]; then
# The whole report, for a case that passes and cases that fail on a
# full-width character (the second of them, failing for the same reason,
# by name only) and on a missing newline.
exact() {
    (cd "$fixtures" && "$checker" "$@") >"$scratch/out" 2>&1
    if ! cmp -s "$scratch/out" "$scratch/want"; then
        fail "report of $*:"
        diff "$scratch/want" "$scratch/out"
    fi
}

cat >"$scratch/want" <<'END'
two-line-message を確かめます: half-width-exclamation.c

【主な動作】 0/2
  × 入力なし
      入力: なし（すぐに入力の終わり）
      標準出力が違います。
        2行目の4文字目: 全角の「！」ではなく半角の「!」があります
             1 | C言語は
        期待 2 | 楽しい！⟨全角⟩↵
        実際 2 | 楽しい!⟨半角⟩↵
               |       ^
        記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）
  × 読まれずに残る入力（「入力なし」と同じ理由です）

【入力の誤りやファイルの異常への対応】 2/2
  ○ でたらめな入力でも、異常終了も無限ループもしない
  ○ 入力を待つときには、それまでの出力がすべて画面に出ている

2/4 件が合格です。× の付いたケースを、【主な動作】から直してください。
END
exact two-line-message two-line-message/half-width-exclamation.c

# With --all every failed case is shown in full, not once per reason.
cat >"$scratch/want" <<'END'
two-line-message を確かめます: half-width-exclamation.c

【主な動作】 0/2
  × 入力なし
      入力: なし（すぐに入力の終わり）
      標準出力が違います。
        2行目の4文字目: 全角の「！」ではなく半角の「!」があります
             1 | C言語は
        期待 2 | 楽しい！⟨全角⟩↵
        実際 2 | 楽しい!⟨半角⟩↵
               |       ^
        記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）
  × 読まれずに残る入力
      入力:
        123↵
        abc↵
      標準出力が違います。
        2行目の4文字目: 全角の「！」ではなく半角の「!」があります
             1 | C言語は
        期待 2 | 楽しい！⟨全角⟩↵
        実際 2 | 楽しい!⟨半角⟩↵
               |       ^
        記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）

【入力の誤りやファイルの異常への対応】 2/2
  ○ でたらめな入力でも、異常終了も無限ループもしない
  ○ 入力を待つときには、それまでの出力がすべて画面に出ている

2/4 件が合格です。× の付いたケースを、【主な動作】から直してください。
END
exact --all two-line-message two-line-message/half-width-exclamation.c

cat >"$scratch/want" <<'END'
two-line-message: checking no-final-newline.c

[Main behaviour] 0/2
  × no input
      input: none (the input ends at once)
      Standard output differs.
END
(cd "$fixtures" && "$checker" --en two-line-message two-line-message/no-final-newline.c) >"$scratch/all" 2>&1
head -6 "$scratch/all" >"$scratch/out"
cmp -s "$scratch/out" "$scratch/want" || { fail "English report:"; diff "$scratch/want" "$scratch/out"; }
grep -qF "missing newline at the end" "$scratch/all" || fail "English report names no missing newline"

cat >"$scratch/want" <<'END'
two-line-message を確かめます: no-final-newline.c

【主な動作】 0/2
  × 入力なし
      入力: なし（すぐに入力の終わり）
      標準出力が違います。
        2行目の5文字目: 最後の改行がありません
             1 | C言語は
        期待 2 | 楽しい！↵
        実際 2 | 楽しい！⟨改行なし⟩
               |         ^
        記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）
END
(cd "$fixtures" && "$checker" two-line-message two-line-message/no-final-newline.c) >"$scratch/all" 2>&1
head -12 "$scratch/all" >"$scratch/out"
cmp -s "$scratch/out" "$scratch/want" || { fail "missing newline report:"; diff "$scratch/want" "$scratch/out"; }

# A bad-input case that fails says in words what the program did, and
# nothing of the test's own code or its framework reaches the report.
(cd "$fixtures" && "$checker" two-line-message two-line-message/rejects-odd-bytes.c) >"$scratch/all" 2>&1
if grep -E "Value of|Expected:|Google Test|sweep_test|_test[.]cpp" "$scratch/all"; then
    fail "the test's own words in a report"
fi
grep -qF "残りの × の付いたケース（入力の誤りやファイルの異常への対応）を直してください" "$scratch/all" ||
    fail "the closing line does not say to mend the answers to bad input"

# A leak from a function inlined into main, in the whole report: each call
# a frame of its own, named by function and line; the C library's frames
# by module and offset.
cat >"$scratch/want" <<'END'
        Direct leak of 11 byte(s) in 1 object(s) allocated from:
            #0 0xX in malloc (PROGRAM+0xX)
            #1 0xX in copy_of FIXTURES/two-line-message/copy-not-freed.c:8
            #2 0xX in main FIXTURES/two-line-message/copy-not-freed.c:15
            #3 0xX  (LIBC+0xX)
END
(cd "$fixtures" && "$checker" --full two-line-message two-line-message/copy-not-freed.c) >"$scratch/all" 2>&1
grep -m1 -A4 "Direct leak" "$scratch/all" |
    sed -e 's/0x[0-9a-f]*/0xX/g' -e 's|(/[^ ]*/program/two-line-message+|(PROGRAM+|' \
        -e 's|  (/[^ ]*/libc[.]so[^ ]*+|  (LIBC+|' -e "s|$fixtures/|FIXTURES/|" >"$scratch/out"
cmp -s "$scratch/out" "$scratch/want" || { fail "leak report:"; diff "$scratch/want" "$scratch/out"; }

# The same built by clang, read with llvm-symbolizer (addr2line misses the
# calls clang inlines), with a column and the runtime's own name for malloc.
if command -v clang >/dev/null && command -v llvm-symbolizer >/dev/null; then
    cat >"$scratch/want" <<'END'
        Direct leak of 11 byte(s) in 1 object(s) allocated from:
            #0 0xX in __interceptor_malloc (PROGRAM+0xX)
            #1 0xX in copy_of FIXTURES/two-line-message/copy-not-freed.c:8:18
            #2 0xX in main FIXTURES/two-line-message/copy-not-freed.c:15:19
            #3 0xX  (LIBC+0xX)
END
    (cd "$fixtures" && CC=clang CXX=clang++ "$checker" --full two-line-message two-line-message/copy-not-freed.c) \
        >"$scratch/all" 2>&1
    grep -m1 -A4 "Direct leak" "$scratch/all" |
        sed -e 's/ (BuildId: [0-9a-f]*)//' -e 's/0x[0-9a-f]*/0xX/g' \
            -e 's|(/[^ ]*/program/two-line-message+|(PROGRAM+|' \
            -e 's|  (/[^ ]*/libc[.]so[^ ]*+|  (LIBC+|' -e "s|$fixtures/|FIXTURES/|" >"$scratch/out"
    cmp -s "$scratch/out" "$scratch/want" || { fail "leak report of clang's build:"; diff "$scratch/want" "$scratch/out"; }
fi

# A program written for Visual Studio, with scanf_s and its #define and
# #pragma lines, builds with no warning at all: the report starts with
# its first case.
cat >"$scratch/want" <<'END'
word-read-twice を確かめます: visual-studio.cpp

【主な動作】 8/8
END
(cd "$fixtures" && "$checker" word-read-twice word-read-twice/visual-studio.cpp) >"$scratch/all" 2>&1
head -3 "$scratch/all" >"$scratch/out"
cmp -s "$scratch/out" "$scratch/want" || { fail "Visual Studio program:"; diff "$scratch/want" "$scratch/out"; }

cat >"$scratch/want" <<'END'
two-line-message を確かめます: two-line-message.cpp

【主な動作】 2/2
  ○ 入力なし
  ○ 読まれずに残る入力

【入力の誤りやファイルの異常への対応】 2/2
  ○ でたらめな入力でも、異常終了も無限ループもしない
  ○ 入力を待つときには、それまでの出力がすべて画面に出ている

すべて合格です（4 件）。
END
exact two-line-message

# In English the labels stay as the tests name them.
cat >"$scratch/want" <<'END'
two-line-message: checking two-line-message.cpp

[Main behaviour] 2/2
  ○ no input
  ○ input left unread

[Answers to bad input and file trouble] 2/2
  ○ survives input no one should type
  ○ shows all it printed whenever it waits

All passed (4 cases).
END
exact --en two-line-message
finish
fi

# A class: a line per submission, and the summary as CSV, with a temporary
# folder of its own that must be empty again at the end.
mkdir "$scratch/tmp"
(cd "$scratch" && TMPDIR="$scratch/tmp" "$checker" bmi-classifier "$fixtures/class") >"$scratch/out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "class: status $status, not 1"
sed -n '1,4p' "$scratch/out" | sed 's/合格 \([0-9]*\)\/\([0-9]*\)（主な動作 \([0-9]*\)\/\([0-9]*\)）/合格 P\/T（主な動作 M\/N）/' >"$scratch/lines"
cat >"$scratch/want" <<'END'
hanako    合格 P/T（主な動作 M/N）
jiro.c    合格 P/T（主な動作 M/N）
saburo.c  コンパイルできません
taro.c    合格 P/T（主な動作 M/N）
END
cmp -s "$scratch/lines" "$scratch/want" || { fail "class lines:"; cat "$scratch/out"; }
grep -q "^\"hanako\",1,\([0-9]*\),\1," "$scratch/check-bmi-classifier.csv" || fail "hanako does not pass in the CSV"
grep -q "^\"saburo.c\",0,0,0,0,0,1$" "$scratch/check-bmi-classifier.csv" || fail "saburo.c compiles in the CSV"
grep -q "^\"jiro.c\",1," "$scratch/check-bmi-classifier.csv" || fail "jiro.c missing from the CSV"
if grep -q "^\"jiro.c\",1,\([0-9]*\),\1," "$scratch/check-bmi-classifier.csv"; then fail "jiro.c passes every case"; fi

left=$(ls -A "$scratch/tmp" | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files or folders left behind"
finish
