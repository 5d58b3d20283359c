#!/bin/sh
# The course command: its answers that need no build (the list, an unknown
# program, a wrong command), then `run` in a fresh copy of the course, where
# a program that reads a sibling's file says which programs to run first, and
# a build without GoogleTest.
course="$1"
root=$(cd "$(dirname "$course")" && pwd)
nl='
'
fail=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Exact bytes of stdout and stderr, trailing newlines included.
check() {  # label, expected status, expected stdout, expected stderr, command, args...
    label=$1 want_status=$2 want_out=$3 want_err=$4
    shift 4
    "$@" <"$scratch/empty" >"$scratch/out" 2>"$scratch/err" && status=0 || status=$?
    out=$(cat "$scratch/out"; echo .)
    out=${out%.}
    err=$(cat "$scratch/err"; echo .)
    err=${err%.}
    if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ "$err" != "$want_err" ]; then
        echo "FAIL $label: status $status, stdout [$out], stderr [$err]"
        fail=1
    fi
}
: >"$scratch/empty"

unknown="course: no program named 'no-such-program' (./course list shows them all)$nl"
check "unknown program" 1 "" "$unknown" "$course" run no-such-program
check "path as a name" 1 "" "course: no program named '../chapter2' (./course list shows them all)$nl" \
    "$course" run ../chapter2
usage="usage: ./course run NAME | ./course list | ./course test | ./course check NAME [FILE... | FOLDER]$nl"
check "unknown command" 2 "" "$usage" "$course" frobnicate
check "run without a name" 2 "" "$usage" "$course" run
# check: the name is the first word that is not an option or its value.
check "check of an unknown program" 2 "" \
    "course: no-such-program: no program of that name (./course list shows them all)$nl" \
    "$course" check --en --csv marks.csv no-such-program
check "check names the programs near a name" 2 "" \
    "course: bmi という名前のプログラムはありません（./course list で一覧を表示します）$nl近い名前: bmi-classifier person-bmi$nl" \
    "$course" check --ja bmi mine.c
check "check without a name" 2 "" "$usage" "$course" check --en

# The list: every program with what it does, the descriptions in one column.
list=$("$course" list)
first=$(echo "$list" | head -n 3)
want_first="chapter2:
  morning-greeting          「おはよう」と1行表示する
  two-line-message          「C言語は」「楽しい！」の2行を表示する"
[ "$first" = "$want_first" ] || { echo "FAIL list starts with [$first]"; fail=1; }
bmi="  bmi-classifier            体重と身長からBMIを計算し、やせ・適正・肥満（１〜４度）に分ける"
echo "$list" | grep -qxF "$bmi" || { echo "FAIL list lacks the line [$bmi]"; fail=1; }
for dir in "$root"/chapter*/*/; do
    dir=${dir%/}
    name=${dir##*/}
    line=$(echo "$list" | grep -E "^  $name( |\$)")
    case $line in
    "") echo "FAIL list lacks $name"; fail=1 ;;
    "  $name") echo "FAIL $name has no description (DESCRIPTION on its course_program line)"; fail=1 ;;
    esac
done
columns=$(echo "$list" | grep -v ':$' | awk 'match($0, /^  [^ ]+ +/) { print RLENGTH }' | sort -u)
[ "$(echo "$columns" | wc -l)" = 1 ] || { echo "FAIL descriptions start at columns" $columns; fail=1; }
# Chapters in the order of the course, not of the alphabet.
order=$(echo "$list" | grep ':$' | sed 's/chapter//; s/://' | tr '\n' ' ')
sorted=$(echo "$list" | grep ':$' | sed 's/chapter//; s/://' | sort -n | tr '\n' ' ')
[ "$order" = "$sorted" ] || { echo "FAIL chapters out of order: $order"; fail=1; }

# Runs in a copy of the course with no build folder, as on a fresh clone.
copy="$scratch/course"
mkdir "$copy"
for item in "$root"/*; do
    [ "${item##*/}" = build ] || cp -R "$item" "$copy/"
done
run="$copy/course"
cant_open="★ファイルを開けません"
check "book-array-print before the rest of the book chain" 1 "" \
    "$cant_open$nl（先に ./course run book-csv-write、book-csv-to-binary、book-binary-to-array の順に実行してください）$nl" \
    "$run" run book-array-print
check "int-array-load before int-array-dump" 1 "" \
    "$cant_open$nl（先に ./course run int-array-dump を実行してください）$nl" \
    "$run" run int-array-load
# The hint names only the programs whose files are still missing.
check "book-csv-write" 0 "" "" "$run" run book-csv-write
check "book-array-print after book-csv-write" 1 "" \
    "$cant_open$nl（先に ./course run book-csv-to-binary、book-binary-to-array の順に実行してください）$nl" \
    "$run" run book-array-print
check "book-csv-to-binary" 0 "" "" "$run" run book-csv-to-binary
check "book-binary-to-array" 0 "" "" "$run" run book-binary-to-array
check "book-array-print after the chain" 0 "プログラミング入門  海野 湊  2032  1000  1
実践統計学  早瀬 美空  2028  1500  0
データサイエンス門  氷室 圭吾  2035  1200  1
" "" "$run" run book-array-print
# Status 1 for another reason than a sibling's missing file: no hint.
check "variable-array-stats with no input" 1 "データ数>" "★データ数は1以上にしてください$nl" \
    "$run" run variable-array-stats
# Files copied beside a sibling at build time are there on the first run.
check "story-line-copy on a fresh build" 0 "" "" "$run" run story-line-copy
check "html-tag-strip on a fresh build" 0 "" "" "$run" run html-tag-strip

# Without GoogleTest the programs still configure, build and run; only the
# tests are left out.
tree=$(mktemp -d)
if cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tree/log" 2>&1 &&
    cmake --build "$tree" --target two-line-message >>"$tree/log" 2>&1; then
    out=$(cd "$tree/chapter2/two-line-message" && ./two-line-message)
    [ "$out" = "C言語は
楽しい！" ] || { echo "FAIL without GoogleTest two-line-message printed [$out]"; fail=1; }
    grep -q '^COURSE_TESTS_BUILT:INTERNAL=OFF$' "$tree/CMakeCache.txt" ||
        { echo "FAIL without GoogleTest the build still has tests"; fail=1; }
else
    echo "FAIL without GoogleTest the programs do not build:"
    cat "$tree/log"
    fail=1
fi
rm -rf "$tree"
exit $fail
