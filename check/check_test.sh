#!/bin/sh
# ./course check against small wrong programs: each must give its hint,
# and a right program must pass.  Usage: check_test.sh COURSE-CHECK FIXTURES
set -u
checker=$1
fixtures=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES=

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# expect NAME FILE STATUS TEXT: the report of NAME built from FILE ends
# with STATUS (- for any) and holds TEXT.
expect() {
    (cd "$fixtures" && "$checker" "$1" $2) >"$scratch/out" 2>&1
    status=$?
    [ "$3" = - ] || [ "$status" -eq "$3" ] || fail "$2: status $status, not $3"
    grep -qF -- "$4" "$scratch/out" || { fail "$2: no \"$4\" in:"; cat "$scratch/out"; }
}

expect bmi-classifier bmi-classifier/correct.c 0 "すべて合格です（"
expect two-line-message two-line-message/correct.cpp 0 "すべて合格です（4 件）"
expect split-average "split-average/main.c split-average/sub.c" 0 "すべて合格です（"
expect bmi-classifier bmi-classifier/half-width-digit.c 1 "全角の「１」ではなく半角の「1」があります"
expect bmi-classifier bmi-classifier/no-final-newline.c 1 "最後の改行がありません"
expect bmi-classifier bmi-classifier/trailing-space.c 1 "行末に余分な"
expect bmi-classifier bmi-classifier/prompt-not-flushed.c 1 "」が画面に出る前に入力を待っています"
expect bmi-classifier bmi-classifier/scanf-without-ampersand.c 1 "scanf で読み込む変数の前に & がありません"
expect bmi-classifier bmi-classifier/int-conversion-for-double.c 1 "%d に double の値を渡しています"
expect two-line-message two-line-message/unset-variable.c - "変数 lines に値を入れる前に使っています"
expect echo-until-end echo-until-end/never-stops.c 1 "秒たっても終わらないので止めました"
expect two-line-message two-line-message/write-past-array.c 1 "write-past-array.c:9 で、配列（確保した領域）の範囲外に書き込んでいます"
expect two-line-message two-line-message/use-after-free.c 1 "use-after-free.c:11 で、free した後のメモリを使っています"
expect two-line-message two-line-message/null-pointer.c 1 "null-pointer.c:10 で、NULL ポインタの先を使っています"
expect two-line-message two-line-message/signed-overflow.c 1 "signed-overflow.c:9 で、int の範囲を超える計算をしています"
expect two-line-message two-line-message/memory-not-freed.c 1 "memory-not-freed.c:7 で、malloc したメモリを free していません"
expect two-line-message two-line-message/wrong-status.c 1 "main は 0 を返すはずです（終了コードが 1）"
expect two-line-message two-line-message/does-not-compile.c 2 "does-not-compile.c:8:5: error:"
expect person-text-write person-text-write/wrong-file-name.c 1 "person-text-read-sibling が、このプログラムの書くはずのファイルを開けませんでした"
expect person-record-dump person-record-dump/wrong-age.c 1 "1件目の person の age（位置100〜103）: 期待 21、実際 22"
expect no-such-program two-line-message/correct.cpp 2 "no-such-program という名前のプログラムはありません"
expect two-line-message two-line-message/missing.c 2 "missing.c は C（.c）か C++（.cpp）のソースファイルではありません"

# The whole report, for a case that passes and cases that fail on a
# full-width character and on a missing newline.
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
  × no input
      入力: なし（すぐに入力の終わり）
      標準出力が違います。
        2行目の4文字目: 全角の「！」ではなく半角の「!」があります
             1 | C言語は
        期待 2 | 楽しい！⟨全角⟩↵
        実際 2 | 楽しい!⟨半角⟩↵
               |       ^
        記号: ↵ 改行、⟨…⟩ 説明（出力の文字ではありません）
  × input left unread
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
exact two-line-message two-line-message/half-width-exclamation.c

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
  × no input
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

cat >"$scratch/want" <<'END'
two-line-message を確かめます: two-line-message.cpp

【主な動作】 2/2
  ○ no input
  ○ input left unread

【入力の誤りやファイルの異常への対応】 2/2
  ○ でたらめな入力でも、異常終了も無限ループもしない
  ○ 入力を待つときには、それまでの出力がすべて画面に出ている

すべて合格です（4 件）。
END
exact two-line-message

# A class: a line per submission, and the summary as CSV.
(cd "$scratch" && "$checker" bmi-classifier "$fixtures/class") >"$scratch/out" 2>&1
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

# Nothing is left behind in the temporary folder.
left=$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'course-check-*' -newer "$scratch" 2>/dev/null | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary folders left behind"

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "check: every fixture gave its hint"
