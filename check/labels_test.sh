#!/bin/sh
# Every label the checker can show for a chapter's test has its Japanese in
# TABLE, once: a row's label ("program (label)" in the listing), or the name
# of a test without one, in words as the checker shows it.  Usage:
#   labels_test.sh TABLE CHAPTER-TEST...
set -u
table=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C
failures=0

for binary in "$@"; do
    if ! "$binary" --gtest_list_tests >"$scratch/list"; then
        echo "FAIL $binary does not list its tests"
        failures=$((failures + 1))
        continue
    fi
    # "  Test/row  # GetParam() = program (label)": the label.
    sed -n 's/^  [^ ]*  # GetParam() = [^ ]* (\(.*\))$/\1/p' "$scratch/list" >>"$scratch/labels"
    # A test that is no row with a label: its name, "CamelCase" as "camel case".
    grep '^  ' "$scratch/list" | grep -v '# GetParam() = [^ ]* (.*)$' |
        sed 's/^  //; s|[/ ].*||; s/\([A-Z]\)/ \1/g; s/^ //' | tr 'A-Z' 'a-z' >>"$scratch/labels"
done
sort -u "$scratch/labels" >"$scratch/shown"

awk -F '\t' 'NF != 2 || $1 == "" || $2 == "" { print "FAIL line " NR " is not \"English<TAB>日本語\": " $0 }' \
    "$table" >"$scratch/malformed"
cut -f1 "$table" | sort | uniq -d | sed 's/^/FAIL twice in the table: /' >"$scratch/twice"
cut -f1 "$table" | sort -u >"$scratch/keys"
comm -23 "$scratch/shown" "$scratch/keys" | sed 's/^/FAIL no Japanese for: /' >"$scratch/missing"
comm -13 "$scratch/shown" "$scratch/keys" | sed 's/^/FAIL no test has the label: /' >"$scratch/unused"
cat "$scratch/malformed" "$scratch/twice" "$scratch/missing" "$scratch/unused"
failures=$((failures + $(cat "$scratch/malformed" "$scratch/twice" "$scratch/missing" "$scratch/unused" | wc -l)))

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "$(wc -l <"$scratch/shown") labels, each with its Japanese"
