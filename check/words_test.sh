#!/bin/sh
# The catalogue of the checker's sentences, TABLE (check/words.tsv), against
# the code and data that use it: each line is "slug<TAB>日本語<TAB>English"
# with the same {N} in both languages, no slug twice, every slug in use
# ("slug"_words in a C++ source, or the first column of a data table given
# as a .tsv) in the catalogue, and every slug of the catalogue in use.
# Usage: words_test.sh TABLE SOURCE-OR-DATA...
set -u
table=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C

grep -v -e '^#' -e '^$' "$table" >"$scratch/rows"
awk -F '\t' 'NF != 3 || $1 == "" || $2 == "" || $3 == "" {
        print "FAIL line is not \"slug<TAB>日本語<TAB>English\": " $0 }' "$scratch/rows" >"$scratch/malformed"
# The arguments of each language, in order of number.
awk -F '\t' 'NF == 3 {
        for (i = 2; i <= 3; i++) {
            s = $i; found = ""
            while (match(s, /\{[0-9]+\}/)) { found = found substr(s, RSTART, RLENGTH) "\n"; s = substr(s, RSTART + RLENGTH) }
            args[i] = found
        }
        split(args[2], a, "\n"); split(args[3], b, "\n")
        # Both languages use the same set of arguments.
        for (k in a) if (a[k] != "") seen_a[$1 "," a[k]] = 1
        for (k in b) if (b[k] != "") seen_b[$1 "," b[k]] = 1
    }
    END {
        for (k in seen_a) if (!(k in seen_b)) print "FAIL English lacks " k
        for (k in seen_b) if (!(k in seen_a)) print "FAIL Japanese lacks " k
    }' "$scratch/rows" >"$scratch/arguments"
cut -f1 "$scratch/rows" | sort | uniq -d | sed 's/^/FAIL twice in the catalogue: /' >"$scratch/twice"
cut -f1 "$scratch/rows" | sort -u >"$scratch/slugs"

: >"$scratch/used"
for file in "$@"; do
    case "$file" in
    *.tsv) grep -v -e '^#' -e '^$' "$file" | cut -f1 >>"$scratch/used" ;;
    *) grep -o '"[^"][^"]*"_words' "$file" | sed 's/^"//; s/"_words$//' >>"$scratch/used" ;;
    esac
done
sort -u "$scratch/used" -o "$scratch/used"
comm -23 "$scratch/used" "$scratch/slugs" | sed 's/^/FAIL not in the catalogue: /' >"$scratch/missing"
comm -13 "$scratch/used" "$scratch/slugs" | sed 's/^/FAIL in the catalogue but never used: /' >"$scratch/unused"

cat "$scratch/malformed" "$scratch/arguments" "$scratch/twice" "$scratch/missing" "$scratch/unused"
failures=$(cat "$scratch/malformed" "$scratch/arguments" "$scratch/twice" "$scratch/missing" "$scratch/unused" | wc -l)
if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "$(wc -l <"$scratch/slugs") sentences, each in use and in both languages"
