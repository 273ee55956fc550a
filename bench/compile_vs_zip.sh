#!/usr/bin/env bash
# A compile of a 50 MB, 2,000-file folder with `bindery --compile` against
# `zip -9 -r -X` of the same folder on the same machine, as the ratio
# ours / zip (target: at most 1.15); then the time of a headless compile of
# the bundled sample book.
#
#   bench/compile_vs_zip.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), FILES (2000), MEGABYTES (50), GAP (3: seconds
# of rest before each spaced run; see timing.sh).  Uses
# hyperfine; everything is made in a scratch folder and removed at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
for need in "$build/bindery" "$build/QUILLBIN.EXE"; do
    [[ -e $need ]] || { echo "missing $need: build first" >&2; exit 2; }
done
command -v hyperfine > /dev/null || { echo "missing tool: hyperfine (scripts/setup.sh installs it)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-compile-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"

"$here/make_book_corpus.sh" "$scratch/source" "${FILES:-2000}" "${MEGABYTES:-50}"
settings() {  # settings SOURCE TARGET
    printf '\r\n[HTML]\r\nFirst=index.htm\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=0\r\n' "$1" "$2"
}
settings "$scratch/source" "$scratch/Book.exe" > "$scratch/book.ini"
settings "$(cd "$here/.." && pwd)/assets/sample-book" "$scratch/Sample.exe" > "$scratch/sample.ini"

cd "$build"
source "$here/timing.sh"
timed_both "$scratch/times" "rm -f '$scratch/Book.exe' '$scratch/archive.zip'" \
    -n bindery "./bindery --compile '$scratch/book.ini' 2> /dev/null" \
    -n zip "cd '$scratch/source' && zip -9 -r -X -q '$scratch/archive.zip' ." \
    -n sample-book "./bindery --compile '$scratch/sample.ini' 2> /dev/null"

python3 - "$scratch/times" <<'PY'
import json, sys
for mode in ("back", "spaced"):
    results = {r["command"]: r for r in json.load(open(f"{sys.argv[1]}-{mode}.json"))["results"]}
    ours, zip_ = results["bindery"]["mean"], results["zip"]["mean"]
    print(f"{mode:>6}: bindery --compile: {ours * 1000:.0f} ms   zip -9 -r -X: {zip_ * 1000:.0f} ms   ratio {ours / zip_:.2f}"
          f"   headless compile of the sample book: {results['sample-book']['mean'] * 1000:.0f} ms")
PY
