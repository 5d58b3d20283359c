#!/bin/sh
# ./course check against small wrong programs: each must give its hint,
# and a right program must pass.  Usage:
#   check_test.sh COURSE-CHECK FIXTURES hint N   row N of FIXTURES/hints.tsv
#   check_test.sh COURSE-CHECK FIXTURES reports  whole reports, to the byte
#   check_test.sh COURSE-CHECK FIXTURES class    a class: its lines and results folder
#   check_test.sh COURSE-CHECK FIXTURES page [PNG]  its page in a browser (and a screenshot)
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

# A program that writes outside its folder is refused, and nothing is
# left where it tried (testing/contain_test.cpp proves the rest).
rm -f "$HOME/course-check-escaped.txt"
(cd "$fixtures" && "$checker" two-line-message two-line-message/writes-home.c) >"$scratch/all" 2>&1
[ ! -e "$HOME/course-check-escaped.txt" ] || fail "a learner's program wrote in the home folder"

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

# The page of a class's results in a real browser (headless Chromium), as
# an instructor sees it once its script ran: the table of submissions by
# cases, the cases weakest first, a name that is markup shown as text, a
# report opened and the rows sorted by score with a click, the English
# page.  Exit status 77 (skipped) where there is no Chromium, but in CI.
if [ "$part" = page ]; then
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    # In CI (which sets CI) the page must be tried.
    if [ -n "${CI:-}" ]; then
        fail "no chromium in CI: the page of a class's results cannot be tried"
        finish
    fi
    echo "SKIP: no chromium here, so the page of a class's results is not tried (Debian: apt-get install chromium)"
    exit 77
fi
# browse URL OPTION...: a fresh headless browser, nothing fetched.
browse() {
    rm -rf "$scratch/profile"
    mkdir "$scratch/profile"
    url=$1
    shift
    timeout 60 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$scratch/profile" "$@" "$url" 2>"$scratch/browser-errors"
}

mkdir "$scratch/class"
cp "$fixtures/class/taro.c" "$scratch/class/taro.c"
cp "$fixtures/class/jiro.c" "$scratch/class/jiro.c"
cp "$fixtures/class/saburo.c" "$scratch/class/saburo.c"
cp -r "$fixtures/class/hanako" "$scratch/class/hanako"
cp "$fixtures/class/taro.c" "$scratch/class/<b>ken.c"
(cd "$scratch" && "$checker" bmi-classifier class --out ja; "$checker" --en bmi-classifier class --out en) \
    >"$scratch/out" 2>&1
[ -f "$scratch/en/bmi-classifier/index.html" ] || { fail "no page written:"; cat "$scratch/out"; exit 1; }
page=$scratch/ja/bmi-classifier

# A copy of the page that, once loaded, sorts by score (highest first)
# and opens jiro.c's report, as clicks would.
sed 's|</body>|<script>\
document.querySelectorAll("#results thead button")[1].click();\
[...document.querySelectorAll("#results tbody td.name button")].find(b => b.textContent === "jiro.c").click();\
</script>\n</body>|' "$page/index.html" >"$page/clicked.html"

browse "file://$page/index.html" --dump-dom >"$scratch/ja.html" || fail "chromium failed: $(grep -v dbus "$scratch/browser-errors" | tail -5)"
browse "file://$page/clicked.html" --dump-dom >"$scratch/clicked.html" || fail "chromium failed on a click"
browse "file://$scratch/en/bmi-classifier/index.html" --dump-dom >"$scratch/en.html" || fail "chromium failed in English"

python3 - "$scratch" "$page" <<'END' || fail "the page as shown:"
import html.parser, json, sys, urllib.parse

scratch, page = sys.argv[1], sys.argv[2]

class Node:
    def __init__(self, tag, attrs):
        self.tag, self.attrs, self.children, self.parts = tag, dict(attrs), [], []
    def text(self):
        return "".join(p if isinstance(p, str) else p.text() for p in self.parts)
    def all(self, tag=None, cls=None, id=None):
        for c in self.children:
            if (tag is None or c.tag == tag) and (cls is None or cls in c.attrs.get("class", "").split()) \
                    and (id is None or c.attrs.get("id") == id):
                yield c
            yield from c.all(tag, cls, id)

class Tree(html.parser.HTMLParser):
    empty = {"meta", "br", "img", "input", "link", "hr"}
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#root", [])
        self.stack = [self.root]
    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs)
        self.stack[-1].children.append(node)
        self.stack[-1].parts.append(node)
        if tag not in self.empty:
            self.stack.append(node)
    def handle_endtag(self, tag):
        while len(self.stack) > 1 and self.stack.pop().tag != tag:
            pass
    def handle_data(self, data):
        self.stack[-1].parts.append(data)

def dom(name):
    tree = Tree()
    with open(f"{scratch}/{name}.html", encoding="utf-8") as f:
        tree.feed(f.read())
    return tree.root

def rows(root):
    body = next(next(root.all("table", id="results")).all("tbody"))
    return [r for r in body.children if r.tag == "tr"]

with open(page + "/results.json", encoding="utf-8") as f:
    data = json.load(f)
names = sorted(s["name"] for s in data["submissions"])
marks = {"passed": "○", "failed": "×", "not-run": "–"}

ja = dom("ja")
assert next(ja.all("h1")).text() == "bmi-classifier の提出物の結果", next(ja.all("h1")).text()
assert not list(ja.all("b")), "a name became markup"
shown = rows(ja)
assert [r.children[0].text() for r in shown] == names, [r.children[0].text() for r in shown]
for row in shown:
    s = next(s for s in data["submissions"] if s["name"] == row.children[0].text())
    cells = [c for c in row.children if "verdict" in c.attrs.get("class", "")]
    assert [c.text() for c in cells] == [marks[c["verdict"]] for c in s["cases"]], s["name"]
    for cell, c in zip(cells, s["cases"]):
        colour = {"passed": "pass", "failed": "fail", "not-run": "none"}[c["verdict"]]
        assert colour in cell.attrs["class"].split(), (s["name"], cell.attrs)
saburo = next(r for r in shown if r.children[0].text() == "saburo.c")
assert saburo.children[1].text() == "コンパイルできません"

# The cases, weakest first: the pass rates never fall down the list.
rates = [r for r in next(ja.all("table", id="rates")).all("tr")][1:]
assert len(rates) == len(data["cases"])
percents = [int(r.children[-1].text().split("(")[1].rstrip("%)")) for r in rates]
assert percents == sorted(percents), percents

clicked = rows(dom("clicked"))
scores = [int(r.children[1].text().split("/")[0]) if "/" in r.children[1].text() else -1
          for r in clicked if "row" in r.attrs.get("class", "")]
assert scores == sorted(scores, reverse=True), scores
opened = [i for i, r in enumerate(clicked) if "report" in r.attrs.get("class", "")]
assert len(opened) == 1 and clicked[opened[0] - 1].children[0].text() == "jiro.c", "jiro.c's report did not open"
jiro = next(s for s in data["submissions"] if s["name"] == "jiro.c")
report = clicked[opened[0]]
assert next(report.all("pre")).text() == jiro["report"], "the opened report differs from the text report"
assert urllib.parse.unquote(next(report.all("a")).attrs["href"]) == jiro["report_file"]

en = dom("en")
assert next(en.all("h1")).text() == "Results of bmi-classifier", next(en.all("h1")).text()
assert "submission" in next(en.all("table", id="results")).text(), "the English page has Japanese headers"
END

# A picture of the page with a report open, to look at (kept for the README).
if [ -n "${4:-}" ]; then
    browse "file://$page/clicked.html" --window-size=1320,900 --hide-scrollbars --screenshot="$4" >/dev/null
    [ -s "$4" ] || fail "no screenshot"
fi
finish
fi

# A class with awkward names: a line per submission, and the results
# folder: a report per submission the same as the learner's own, a CSV for
# Excel, JSON and a page.  Then another program into the same folder, and
# the first again, which replaces its results whole.  A temporary folder of
# its own must be empty again at the end.
class=$scratch/class
mkdir "$class" "$scratch/tmp"
cp "$fixtures/class/taro.c" "$class/taro.c"
cp "$fixtures/class/jiro.c" "$class/jiro, jr.c"
cp "$fixtures/class/saburo.c" "$class/-saburo.c"
cp "$fixtures/class/taro.c" "$class/say \"hi\".c"
cp -r "$fixtures/class/hanako" "$class/花子"
check_in_scratch() {
    (cd "$scratch" && TMPDIR="$scratch/tmp" "$checker" "$@") >"$scratch/out" 2>"$scratch/err"
}
check_in_scratch bmi-classifier class --out results --csv counts.csv
status=$?
[ "$status" -eq 1 ] || fail "class: status $status, not 1"
[ ! -s "$scratch/err" ] || { fail "class: progress or errors off a terminal:"; cat "$scratch/err"; }
sed 's/合格 \([0-9]*\)\/\([0-9]*\)（主な動作 \([0-9]*\)\/\([0-9]*\)）/合格 P\/T（主な動作 M\/N）/' "$scratch/out" >"$scratch/lines"
cat >"$scratch/want" <<'END'
-saburo.c   コンパイルできません
jiro, jr.c  合格 P/T（主な動作 M/N）
say "hi".c  合格 P/T（主な動作 M/N）
taro.c      合格 P/T（主な動作 M/N）
花子        合格 P/T（主な動作 M/N）
結果: results/bmi-classifier/index.html
END
cmp -s "$scratch/lines" "$scratch/want" || { fail "class lines:"; diff "$scratch/want" "$scratch/lines"; }

results=$scratch/results/bmi-classifier
(cd "$results" && ls -A | LC_ALL=C sort) >"$scratch/files"
cat >"$scratch/want" <<'END'
-saburo.c.txt
index.html
jiro, jr.c.txt
results.csv
results.json
say _hi_.c.txt
taro.c.txt
花子.txt
END
cmp -s "$scratch/files" "$scratch/want" || { fail "results folder:"; diff "$scratch/want" "$scratch/files"; }

# Each report is the learner's own, to the byte.
for submission in "jiro, jr.c" "花子/bmi.c"; do
    (cd "$scratch" && "$checker" bmi-classifier "class/$submission") >"$scratch/own" 2>&1
    report="$results/${submission%/bmi.c}"
    [ "$report" = "$results/花子" ] || report="$results/$submission"
    cmp -s "$scratch/own" "$report.txt" || { fail "report of $submission:"; diff "$scratch/own" "$report.txt"; }
done

[ "$(head -c 3 "$results/results.csv" | od -An -tx1)" = " ef bb bf" ] || fail "results.csv has no byte-order mark"
grep -q '^"jiro, jr.c",' "$results/results.csv" || fail "a name with a comma is not quoted"
grep -q '^"say ""hi"".c",' "$results/results.csv" || fail "a name with a quote is not quoted"
grep -q "^'-saburo.c," "$results/results.csv" || fail "a name Excel would take for a formula"
[ "$(grep -c "$(printf '\r')\$" "$results/results.csv")" -eq 6 ] || fail "results.csv lines do not end in CR LF"
python3 - "$results" <<'END' || fail "results.csv and results.json:"
import csv, json, sys
folder = sys.argv[1]
names = ["-saburo.c", "jiro, jr.c", 'say "hi".c', "taro.c", "花子"]
with open(folder + "/results.csv", encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))
header, rows = rows[0], rows[1:]
assert header[0] == "提出物", header
assert header[-6:] == ["コンパイル", "合格", "ケース数", "主な動作の合格", "主な動作のケース数", "時間（秒）"], header
assert [r[0] for r in rows] == ["'" + names[0]] + names[1:], [r[0] for r in rows]
assert all(len(r) == len(header) for r in rows)
by_name = {r[0]: r for r in rows}
assert set(by_name["'-saburo.c"][1:-6]) == {"コンパイルできません"} and by_name["'-saburo.c"][-6] == "0"
for r in rows[1:]:
    cells = r[1:-6]
    assert set(cells) <= {"○", "×"}, r
    assert int(r[-5]) == cells.count("○") and int(r[-4]) == len(cells), r
assert "×" in by_name["jiro, jr.c"] and "×" not in by_name["花子"]

with open(folder + "/results.json", encoding="utf-8") as f:
    data = json.load(f)
assert data["program"] == "bmi-classifier" and data["language"] == "ja" and data["complete"] is True
assert [s["name"] for s in data["submissions"]] == names
assert len(data["cases"]) == len(header) - 7
for s in data["submissions"]:
    assert s["checked"] and len(s["cases"]) == len(data["cases"]), s["name"]
    for c, column in zip(s["cases"], data["cases"]):
        assert c["label"] == column["label"] and c["label"]["ja"] and c["label"]["en"], c
        assert c["verdict"] in ("passed", "failed", "not-run"), c
        assert (c["verdict"] == "failed") == bool(c.get("text")), c
    with open(folder + "/" + s["report_file"], encoding="utf-8") as f:
        assert f.read() == s["report"], s["name"]
saburo = data["submissions"][0]
assert not saburo["compiled"] and {c.get("reason") for c in saburo["cases"]} == {"not-compiled"}
END
head -1 "$scratch/counts.csv" | grep -qx "submission,compiled,passed,total,main_passed,main_total,complete" ||
    fail "--csv no longer writes the counts"

# Another program into the same folder is added; the first checked again
# (a class of one) is replaced whole.
check_in_scratch two-line-message class --out results
[ -f "$scratch/results/two-line-message/results.json" ] || fail "a second program's results"
mkdir "$scratch/again"
cp "$fixtures/class/saburo.c" "$scratch/again/saburo.c"
check_in_scratch bmi-classifier again --out results
(cd "$results" && ls -A | LC_ALL=C sort | tr '\n' ' ') >"$scratch/files"
[ "$(cat "$scratch/files")" = "index.html results.csv results.json saburo.c.txt " ] ||
    fail "checked again, the folder holds: $(cat "$scratch/files")"
for program in bmi-classifier two-line-message; do
    grep -qF "href=\"$program/index.html\"" "$scratch/results/index.html" || fail "the index has no link to $program"
done

# Submissions no learner writes are each refused with a reason, and the
# rest of the class is checked: an empty file, a binary one, one of 2 MB,
# and links out of the class's folder (to a file and to a folder).
mkdir -p "$scratch/hostile" "$scratch/elsewhere"
cp "$fixtures/two-line-message/correct.cpp" "$scratch/hostile/good.cpp"
cp "$fixtures/two-line-message/correct.cpp" "$scratch/elsewhere/secret.cpp"
: >"$scratch/hostile/empty.c"
printf 'int main(void)\0\1\2\3\4\5' >"$scratch/hostile/binary.c"
head -c 2000000 /dev/zero | tr '\0' '/' >"$scratch/hostile/huge.c"
ln -s "$scratch/elsewhere/secret.cpp" "$scratch/hostile/link.cpp"
ln -s "$scratch/elsewhere" "$scratch/hostile/linked"
check_in_scratch two-line-message hostile --out hostile-results
status=$?
[ "$status" -eq 1 ] || fail "hostile class: status $status, not 1"
grep -q "^good.cpp *合格 4/4" "$scratch/out" || { fail "the good submission of a hostile class:"; cat "$scratch/out"; }
for pair in "empty.c:は空のファイルです" "binary.c:はテキストのソースファイルではありません" \
            "huge.c:は大きすぎます" "link.cpp:はクラスのフォルダの外を指すリンクなので" \
            "linked:はクラスのフォルダの外を指すリンクなので"; do
    file=${pair%%:*}
    grep -qF "${pair#*:}" "$scratch/hostile-results/two-line-message/$file.txt" ||
        fail "$file is not refused with its reason"
done

# Without --out the results go to a folder named after the class's folder,
# one for all the programs checked of that class.
check_in_scratch two-line-message again/
[ -f "$scratch/check-again/two-line-message/results.csv" ] || fail "no check-again/two-line-message/ by default"
check_in_scratch bmi-classifier again
[ -f "$scratch/check-again/bmi-classifier/results.csv" ] && [ -f "$scratch/check-again/two-line-message/results.csv" ] ||
    fail "a second program of the class is not beside the first in check-again/"

# A folder of the instructor's own by the program's name is left alone,
# and said so before any submission is checked.
mkdir "$scratch/theirs"
echo notes >"$scratch/theirs/bmi-classifier"
check_in_scratch bmi-classifier again --out theirs
status=$?
[ "$status" -eq 2 ] && [ ! -s "$scratch/out" ] && [ "$(cat "$scratch/theirs/bmi-classifier")" = notes ] &&
    grep -qF "theirs/bmi-classifier は ./course check の結果ではないので" "$scratch/err" ||
    fail "an instructor's own file in the results folder: status $status, $(cat "$scratch/out" "$scratch/err")"

# On a terminal one line shows the progress, written over in place.
if command -v script >/dev/null; then
    (cd "$scratch" && TMPDIR="$scratch/tmp" script -qec "'$checker' bmi-classifier again --out results" /dev/null) \
        >"$scratch/tty" 2>&1
    grep -q "$(printf '\r')確かめています 0/1 件　不合格 0 件　残り （計算中）" "$scratch/tty" ||
        { fail "no progress on a terminal:"; cat -A "$scratch/tty"; }
fi

# Ctrl-C: the checks running end at once, and what was done is kept,
# marked as stopped.
mkdir "$scratch/many"
for n in 1 2 3 4 5 6 7 8; do cp "$fixtures/class/jiro.c" "$scratch/many/s$n.c"; done
(cd "$scratch" && TMPDIR="$scratch/tmp" exec "$checker" bmi-classifier many --out stopped) >"$scratch/out" 2>&1 &
pid=$!
# Once the first check's temporary folder is gone, one submission is done.
first=""
for _ in $(seq 600); do
    [ -n "$first" ] || first=$(ls -d "$scratch/tmp"/course-check-* 2>/dev/null | head -1)
    [ -n "$first" ] && [ ! -e "$first" ] && break
    sleep 0.1
done
kill -INT "$pid"
asked=$(date +%s)
wait "$pid"
status=$?
[ "$status" -eq 130 ] || fail "stopped: status $status, not 130"
[ $(($(date +%s) - asked)) -le 5 ] || fail "stopped: took $(($(date +%s) - asked)) s to end"
python3 - "$scratch/stopped/bmi-classifier" <<'END' || fail "stopped results:"
import json, os, sys
folder = sys.argv[1]
with open(folder + "/results.json", encoding="utf-8") as f:
    data = json.load(f)
assert data["complete"] is False
checked = [s for s in data["submissions"] if s["checked"]]
assert 0 < len(checked) < 8, len(checked)
for s in data["submissions"]:
    assert os.path.exists(folder + "/" + s["name"] + ".txt") == s["checked"], s["name"]
    if not s["checked"]:
        assert {c["reason"] for c in s["cases"]} == {"interrupted"}, s
END
grep -q "^s8.c *中断$" "$scratch/out" || { fail "no line says s8.c was stopped:"; cat "$scratch/out"; }

left=$(ls -A "$scratch/tmp" | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files or folders left behind"
finish
