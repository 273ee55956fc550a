#!/usr/bin/env bash
# Extraction of an e-book of about 50 MB in 2,000 files against `unzip -o` of
# the same archive on the same machine, as the ratio ours / unzip (target: at
# most 1.2).
#
#   bench/extract_vs_unzip.sh [BUILD_DIR=./build]
#
# Needs $BUILD/leafview (the stub bytes of the book) and
# $BUILD/bench/extraction_bench, zip, unzip and python3; uses hyperfine when
# it is installed (NO_HYPERFINE=1 times unzip with a plain loop instead).
# Environment: RUNS (default 5), FILES (2000), MEGABYTES (50), GAP (3: seconds
# of rest before each spaced run, one process a run).
# Everything is made in a scratch folder under $TMPDIR (or /tmp) and removed
# at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
files=${FILES:-2000}
megabytes=${MEGABYTES:-50}
stub=$build/leafview.stub
bench=$build/bench/extraction_bench

for need in "$stub" "$bench"; do
    if [[ ! -x $need ]]; then
        echo "missing $need: build first (cmake -S . -B build -G Ninja && cmake --build build)" >&2
        exit 2
    fi
done
for tool in zip unzip python3; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-extract-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# ---- the book ---------------------------------------------------------------
"$here/make_book_corpus.sh" "$scratch/source" "$files" "$megabytes"

# The marker entry goes first, so the archive starts with the archive
# signature (a Deflate entry written at maximum compression).
mkdir "$scratch/marker"
{
    head -c 1024 /dev/zero | tr '\0' 'A'
    echo "Quillery e-book marker entry."
} >"$scratch/marker/0000AAAA.0AA"
archive=$scratch/book.zip
(cd "$scratch/marker" && zip -9 -X -D -q "$archive" 0000AAAA.0AA)
(cd "$scratch/source" && zip -9 -X -D -q -r "$archive" .)

signature=$(head -c 10 "$archive" | od -An -tx1 | tr -d ' \n')
if [[ $signature != 504b0304140002000800 ]]; then
    echo "the archive does not start with the archive signature (got $signature)" >&2
    exit 1
fi
book=$scratch/book.exe
cat "$stub" "$archive" >"$book"
chmod +x "$book"

entries=$(unzip -Z1 "$archive" | wc -l)
expanded=$(unzip -Zt "$archive" | awk '{for (i = 1; i < NF; ++i) if ($(i + 1) ~ /^bytes/) { print $i; exit }}')
echo "book: $(stat -c %s "$book") bytes (stub $(stat -c %s "$stub"), archive $(stat -c %s "$archive")),"\
     "$entries entries, $expanded bytes expanded"

# ---- ours -------------------------------------------------------------------
mkdir "$scratch/ours"
QUILLERY_BENCH_BOOK=$book QUILLERY_BENCH_TMP=$scratch/ours \
    "$bench" --benchmark_repetitions="$runs" --benchmark_out="$scratch/ours.json" \
    --benchmark_out_format=json >/dev/null
# The same, one process a run, each after GAP seconds of rest.
for ((i = 0; i < runs; ++i)); do
    sleep "${GAP:-3}"
    QUILLERY_BENCH_BOOK=$book QUILLERY_BENCH_TMP=$scratch/ours \
        "$bench" --benchmark_repetitions=1 --benchmark_out="$scratch/ours-spaced-$i.json" \
        --benchmark_out_format=json >/dev/null
done

# ---- unzip ------------------------------------------------------------------
out=$scratch/unzip-out
if [[ -z ${NO_HYPERFINE:-} ]] && command -v hyperfine >/dev/null; then
    hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$scratch/unzip.json" \
        --prepare "rm -rf '$out'" "unzip -o -q '$archive' -d '$out'" >/dev/null
    hyperfine --style basic --runs "$runs" --export-json "$scratch/unzip-spaced.json" \
        --prepare "sleep ${GAP:-3}; rm -rf '$out'" "unzip -o -q '$archive' -d '$out'" >/dev/null
else
    unzip -o -q "$archive" -d "$out"  # warm-up
    times=()
    for ((i = 0; i < runs; ++i)); do
        rm -rf "$out"
        start=$(date +%s%N)
        unzip -o -q "$archive" -d "$out"
        end=$(date +%s%N)
        times+=("$((end - start))")
    done
    printf '{"results":[{"times":[%s]}]}\n' "$(IFS=,; echo "${times[*]/%/e-9}")" >"$scratch/unzip.json"
    cp "$scratch/unzip.json" "$scratch/unzip-spaced.json"  # no spaced runs without hyperfine
fi

# ---- report -----------------------------------------------------------------
python3 - "$scratch" "$entries" "$expanded" <<'PY'
import glob
import json
import statistics
import sys

scratch = sys.argv[1]
entries, expanded = int(sys.argv[2]), int(sys.argv[3])
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def iterations(paths):
    runs = [b for p in paths for b in json.load(open(p))["benchmarks"] if b.get("run_type") == "iteration"]
    if not runs or any(b.get("error_occurred") for b in runs):
        sys.exit("the extraction benchmark failed: " + json.dumps(runs[:1]))
    return runs

runs = iterations([f"{scratch}/ours.json"])
ours = [b["real_time"] * scale[b["time_unit"]] for b in runs]
ours_spaced = [b["real_time"] * scale[b["time_unit"]] for b in iterations(glob.glob(f"{scratch}/ours-spaced-*.json"))]
files, written = int(runs[-1]["files"]), int(runs[-1]["bytes"])
unz = json.load(open(f"{scratch}/unzip.json"))["results"][0]["times"]
unz_spaced = json.load(open(f"{scratch}/unzip-spaced.json"))["results"][0]["times"]

def line(name, xs):
    sd = statistics.stdev(xs) if len(xs) > 1 else 0.0
    return (f"{name:<22} mean {statistics.mean(xs) * 1e3:8.1f} ms  ± {sd * 1e3:6.1f}"
            f"  (min {min(xs) * 1e3:.1f}, max {max(xs) * 1e3:.1f}, {len(xs)} runs)")

for mode, o, u in (("back to back", ours, unz), ("spaced", ours_spaced, unz_spaced)):
    print(mode)
    print(line("ours (ExtractArchive)", o))
    print(line("unzip -o", u))
    ratio = statistics.mean(o) / statistics.mean(u)
    verdict = "within" if ratio <= 1.2 else "OVER"
    print(f"ratio ours/unzip       {ratio:.3f}  ({verdict} the 1.2 target)")
if files != entries or written != expanded:
    print(f"warning: ours wrote {files} files, {written} bytes; the archive holds "
          f"{entries} entries, {expanded} bytes", file=sys.stderr)
    sys.exit(1)
PY
