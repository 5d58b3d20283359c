#!/bin/sh
# The course command's answers that need no build: the list, an unknown
# program and a wrong command.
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
usage="usage: ./course run NAME | ./course list | ./course test$nl"
check "unknown command" 2 "" "$usage" "$course" frobnicate
check "run without a name" 2 "" "$usage" "$course" run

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
exit $fail
