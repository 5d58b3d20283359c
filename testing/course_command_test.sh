#!/bin/sh
# The course command's answers that need no build (the list, an unknown
# program and a wrong command), and a build without GoogleTest.
course="$1"
fail=0
check() {  # label, expected status, expected stdout, expected stderr, args...
    label=$1 want_status=$2 want_out=$3 want_err=$4
    shift 4
    out=$("$course" "$@" 2>/tmp/course_command_test.$$) && status=0 || status=$?
    err=$(cat /tmp/course_command_test.$$)
    rm -f /tmp/course_command_test.$$
    if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ "$err" != "$want_err" ]; then
        echo "FAIL $label: status $status, stdout [$out], stderr [$err]"
        fail=1
    fi
}
check "unknown program" 1 "" "course: no program named 'no-such-program' (./course list shows them all)" run no-such-program
check "path as a name" 1 "" "course: no program named '../chapter2' (./course list shows them all)" run ../chapter2
check "unknown command" 2 "" "usage: ./course run NAME | ./course list | ./course test" frobnicate
check "run without a name" 2 "" "usage: ./course run NAME | ./course list | ./course test" run

list=$("$course" list)
first=$(echo "$list" | head -n 3)
want_first="chapter2:
  morning-greeting
  two-line-message"
[ "$first" = "$want_first" ] || { echo "FAIL list starts with [$first]"; fail=1; }
echo "$list" | grep -qx '  bit-mask-test' || { echo "FAIL list lacks bit-mask-test"; fail=1; }
# Chapters in the order of the course, not of the alphabet.
order=$(echo "$list" | grep ':$' | sed 's/chapter//; s/://' | tr '\n' ' ')
sorted=$(echo "$list" | grep ':$' | sed 's/chapter//; s/://' | sort -n | tr '\n' ' ')
[ "$order" = "$sorted" ] || { echo "FAIL chapters out of order: $order"; fail=1; }

# Without GoogleTest the programs still configure, build and run; only the
# tests are left out.
root=$(dirname "$course")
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
