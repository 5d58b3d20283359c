#!/bin/sh
# The page of a class's results in a real browser (headless Chromium), as
# an instructor sees it once its script ran: the table of submissions by
# cases, the cases weakest first, a name that is markup shown as text, a
# report opened and the rows sorted by score with a click, the English
# page; and a screenshot.  Exit status 77 (skipped) without Chromium.
# Usage: page_test.sh COURSE-CHECK FIXTURES [SCREENSHOT]
set -u
checker=$1
fixtures=$2
screenshot=${3:-}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "SKIP: no chromium here, so the page of a class's results is not tried (Debian: apt-get install chromium)"
    exit 77
fi
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES=

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# browse URL OPTION...: a fresh headless browser, nothing fetched.
browse() {
    rm -rf "$scratch/profile"
    mkdir "$scratch/profile"
    url=$1
    shift
    timeout 120 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$scratch/profile" "$@" "$url" 2>"$scratch/browser-errors"
}

mkdir "$scratch/class"
cp "$fixtures/class/taro.c" "$scratch/class/taro.c"
cp "$fixtures/class/jiro.c" "$scratch/class/jiro.c"
cp "$fixtures/class/saburo.c" "$scratch/class/saburo.c"
cp -r "$fixtures/class/hanako" "$scratch/class/hanako"
cp "$fixtures/class/taro.c" "$scratch/class/<img src=x onerror=alert(1)>.c"
(cd "$scratch" && "$checker" bmi-classifier class --out ja; "$checker" --en bmi-classifier class --out en) \
    >"$scratch/out" 2>&1
[ -f "$scratch/en/bmi-classifier/index.html" ] || { fail "no page written:"; cat "$scratch/out"; exit 1; }
page=$scratch/ja/bmi-classifier

# A copy of the page that, once loaded, sorts by score (highest first)
# and opens the first row, as clicks would.
sed 's|</body>|<script>\
document.querySelectorAll("#results thead button")[1].click();\
document.querySelector("#results tbody td.name button").click();\
</script>\n</body>|' "$page/index.html" >"$page/clicked.html"

browse "file://$page/index.html" --dump-dom >"$scratch/ja.html" || fail "chromium failed: $(cat "$scratch/browser-errors")"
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
assert not list(ja.all("img")), "a name became markup"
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
assert "report" in clicked[1].attrs.get("class", ""), "the first row did not open"
best = next(s for s in data["submissions"] if s["name"] == clicked[0].children[0].text())
assert next(clicked[1].all("pre")).text() == best["report"], "the opened report differs from the text report"
assert urllib.parse.unquote(next(clicked[1].all("a")).attrs["href"]) == best["report_file"]

en = dom("en")
assert next(en.all("h1")).text() == "Results of bmi-classifier", next(en.all("h1")).text()
assert "submission" in next(en.all("table", id="results")).text(), "the English page has Japanese headers"
END

if [ -n "$screenshot" ]; then
    browse "file://$page/clicked.html" --window-size=1000,760 --hide-scrollbars --screenshot="$screenshot" >/dev/null
    [ -s "$screenshot" ] || fail "no screenshot"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
