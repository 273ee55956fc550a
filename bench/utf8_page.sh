#!/usr/bin/env bash
# A 5 MB page in UTF-8 with a fifth of its text beyond ASCII (Greek,
# Cyrillic, accented Latin, CJK, typographic punctuation) against the same
# page in ASCII, both through `leafview --dump-text`, and against
# `lynx -dump` of the UTF-8 page, as whole-process ratios (targets: at most
# 1.1 against the ASCII page, at most 1.0 against lynx), with peak memory.
#
#   bench/utf8_page.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), MEGABYTES (5), GAP (3; see timing.sh).
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools hyperfine lynx

make_big_page utf8-bench
ascii=$page
mkdir "$scratch/utf8"
python3 "$here/make_big_page.py" "$scratch/utf8" "${MEGABYTES:-5}" --utf8
utf8="$scratch/utf8/big.html"

source "$here/timing.sh"
timed_both "$scratch/times" "" \
    -n ascii "'$build/leafview' --dump-text '$ascii' > /dev/null" \
    -n utf8 "'$build/leafview' --dump-text '$utf8' > /dev/null" \
    -n lynx "lynx -dump -assume_charset=utf-8 -display_charset=utf-8 '$utf8' > /dev/null"

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1; }
python3 - "$scratch/times" "$(peak_kb "$build/leafview" --dump-text "$ascii")" \
    "$(peak_kb "$build/leafview" --dump-text "$utf8")" \
    "$(peak_kb lynx -dump -assume_charset=utf-8 -display_charset=utf-8 "$utf8")" <<'PY'
import json, sys
for mode in ("back", "spaced"):
    r = {x["command"]: x["mean"] for x in json.load(open(f"{sys.argv[1]}-{mode}.json"))["results"]}
    print(f"{mode:>6}: ASCII page {r['ascii'] * 1000:.0f} ms   UTF-8 page {r['utf8'] * 1000:.0f} ms   "
          f"lynx -dump {r['lynx'] * 1000:.0f} ms   UTF-8 against ASCII {r['utf8'] / r['ascii']:.2f} (target 1.1), "
          f"against lynx {r['utf8'] / r['lynx']:.2f} (target 1.0)")
ascii, utf8, lynx = (int(v) / 1024 for v in sys.argv[2:5])
print(f"peak memory: ASCII page {ascii:.0f} MiB, UTF-8 page {utf8:.0f} MiB, lynx {lynx:.0f} MiB")
PY
