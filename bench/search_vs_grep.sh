#!/usr/bin/env bash
# Search All Pages through a book of about 2,000 pages, from the first click
# to "No more files to search", against `grep -ril` of the same folder: once
# with plain pages and once with the pages as an enciphered book extracts
# them (compiled by Bindery with Encrypt=1, unpacked with unzip).  The walk
# is timed in bench/search_walk_bench (the dialog's own SearchWalk, without
# the window); grep of the enciphered folder finds nothing, as it cannot
# read those pages, and is there for the cost of reading the bytes.
#
#   bench/search_vs_grep.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), FILES (2000), MEGABYTES (50), GAP (3:
# seconds of rest before each spaced run, one process a run).
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
bench=$build/bench/search_walk_bench
for need in "$bench" "$build/bindery" "$build/QUILLBIN.EXE"; do
    [[ -x $need || -f $need ]] || { echo "missing $need: build first" >&2; exit 2; }
done
for tool in hyperfine unzip python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-search-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config

# ---- the pages: the word in three of them ----------------------------------
"$here/make_book_corpus.sh" "$scratch/plain" "${FILES:-2000}" "${MEGABYTES:-50}"
for page in part1/chapter02/page0400.htm part2/chapter05/page1000.htm notes/page1590.htm; do
    printf '<P>A jar of Seville orange Marmalade.</P>\n' >> "$scratch/plain/$page"
done
printf '\r\n[HTML]\r\nFirst=index.htm\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=1\r\n' \
    "$scratch/plain" "$scratch/Book.exe" > "$scratch/book.ini"
(cd "$build" && ./bindery --compile "$scratch/book.ini") 2> /dev/null
unzip -o -q "$scratch/Book.exe" -d "$scratch/unpacked" 2> /dev/null || true
enciphered=$(dirname "$(find "$scratch/unpacked" -name index.htm | head -n 1)")
pages=$(find "$scratch/plain" -name '*.htm' | wc -l)
echo "$pages pages, $(du -sm "$scratch/plain" | cut -f1) MB in all files"

# ---- timing -----------------------------------------------------------------
walk() {  # walk NAME ROOT
    QUILLERY_BENCH_SEARCH_ROOT=$2 "$bench" --benchmark_repetitions="$runs" \
        --benchmark_out="$scratch/$1-back.json" --benchmark_out_format=json > /dev/null
    for ((i = 0; i < runs; ++i)); do
        sleep "${GAP:-3}"
        QUILLERY_BENCH_SEARCH_ROOT=$2 "$bench" --benchmark_out="$scratch/$1-spaced-$i.json" \
            --benchmark_out_format=json > /dev/null
    done
}
grep_both() {  # grep_both NAME ROOT
    hyperfine --style none --warmup 1 --runs "$runs" --export-json "$scratch/$1-grep-back.json" -i \
        "grep -ril marmalade '$2'" > /dev/null
    hyperfine --style none --runs "$runs" --prepare "sleep ${GAP:-3}" --export-json "$scratch/$1-grep-spaced.json" -i \
        "grep -ril marmalade '$2'" > /dev/null
}
walk plain "$scratch/plain"
walk enciphered "$enciphered"
grep_both plain "$scratch/plain"
grep_both enciphered "$enciphered"
grep -ril marmalade "$scratch/plain" | wc -l | xargs echo "grep -ril finds, plain:"

# ---- report -----------------------------------------------------------------
python3 - "$scratch" <<'PY'
import glob, json, statistics, sys
scratch = sys.argv[1]
def walk(paths):
    runs = [b for p in paths for b in json.load(open(p))["benchmarks"] if b.get("run_type") == "iteration"]
    if not runs or any(b.get("error_occurred") for b in runs):
        sys.exit("the search benchmark failed")
    return [b["real_time"] / 1e3 for b in runs], int(runs[-1]["found"])
def grep(path):
    return json.load(open(path))["results"][0]["times"]
def line(name, xs):
    return f"{name:<34} mean {statistics.mean(xs) * 1e3:8.1f} ms  (min {min(xs) * 1e3:.1f}, max {max(xs) * 1e3:.1f}, {len(xs)} runs)"
for kind in ("plain", "enciphered"):
    for mode in ("back", "spaced"):
        ours, found = walk(glob.glob(f"{scratch}/{kind}-{mode}*.json") if mode == "spaced" else [f"{scratch}/{kind}-back.json"])
        theirs = grep(f"{scratch}/{kind}-grep-{mode}.json")
        print(f"{kind}, {'back to back' if mode == 'back' else 'spaced'}")
        print(line(f"Search All Pages ({found} found)", ours))
        print(line("grep -ril", theirs))
        print(f"ratio {statistics.mean(ours) / statistics.mean(theirs):.2f}")
PY
