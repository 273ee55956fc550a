#!/usr/bin/env bash
# Reading, building and laying out a 5 MB page with the real fonts
# (`leafview --dump-text`, which also collects the page's text) against
# `lynx -dump` and `w3m -dump` of the same page on the same machine, as
# whole-process ratios (targets: at most 1.0 against lynx, at most 0.5
# against w3m), and leafview's peak memory against the page's size.
#
#   bench/page_vs_lynx.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), MEGABYTES (5), GAP (3: seconds of rest
# before each spaced run; see timing.sh).  Uses hyperfine, lynx and
# w3m (scripts/setup.sh installs them); the page is made in a scratch
# folder by make_big_page.py and removed at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools hyperfine lynx w3m

make_big_page page-bench

source "$here/timing.sh"
timed_both "$scratch/times" "" \
    -n leafview "'$build/leafview' --dump-text '$page' > /dev/null" \
    -n lynx "lynx -dump '$page' > /dev/null" \
    -n w3m "w3m -dump '$page' > /dev/null"

peak_kb=$(/usr/bin/time -f %M "$build/leafview" --dump-text "$page" 2>&1 > /dev/null | tail -n 1)
lynx_kb=$(/usr/bin/time -f %M lynx -dump "$page" 2>&1 > /dev/null | tail -n 1)
python3 - "$scratch/times" "$peak_kb" "$(stat -c %s "$page")" "$lynx_kb" <<'PY'
import json, sys
for mode in ("back", "spaced"):
    results = {r["command"]: r["mean"] for r in json.load(open(f"{sys.argv[1]}-{mode}.json"))["results"]}
    ours, lynx, w3m = results["leafview"], results["lynx"], results["w3m"]
    print(f"{mode:>6}: leafview --dump-text: {ours * 1000:.0f} ms   lynx -dump: {lynx * 1000:.0f} ms   w3m -dump: {w3m * 1000:.0f} ms"
          f"   ratio against lynx {ours / lynx:.2f} (target 1.0), against w3m {ours / w3m:.2f} (target 0.5)")
peak, size, lynx_peak = int(sys.argv[2]) * 1024, int(sys.argv[3]), int(sys.argv[4]) * 1024
print(f"lynx -dump peak memory {lynx_peak / 1048576:.0f} MiB")
print(f"peak memory {peak / 1048576:.0f} MiB for a {size / 1048576:.1f} MiB page ({peak / size:.1f}x)")
PY
