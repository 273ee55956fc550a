#!/usr/bin/env bash
# Reading, building and laying out a 5 MB page that is one table of 20,000
# rows of 4 cells (`leafview --dump-text`, real fonts) against `lynx -dump`
# of the same page, as a whole-process ratio (target at most 1.0), and the
# two programs' peak memory (target: leafview at most 2x lynx).
#
#   bench/table_vs_lynx.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), MEGABYTES (5), ROWS (20000), GAP (3: seconds
# of rest before each spaced run; see timing.sh).  Uses hyperfine and lynx
# (scripts/setup.sh installs them); the page is made in a scratch folder by
# make_table_page.py and removed at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools hyperfine lynx

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-table-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 "$here/make_table_page.py" "$scratch" "${MEGABYTES:-5}" "${ROWS:-20000}"
page="$scratch/table.html"

source "$here/timing.sh"
timed_both "$scratch/times" "" \
    -n leafview "'$build/leafview' --dump-text '$page' > /dev/null" \
    -n lynx "lynx -dump '$page' > /dev/null"

peak_kb=$(/usr/bin/time -f %M "$build/leafview" --dump-text "$page" 2>&1 > /dev/null | tail -n 1)
lynx_kb=$(/usr/bin/time -f %M lynx -dump "$page" 2>&1 > /dev/null | tail -n 1)
python3 - "$scratch/times" "$peak_kb" "$lynx_kb" "$(stat -c %s "$page")" <<'PY'
import json, sys
for mode in ("back", "spaced"):
    results = {r["command"]: r["mean"] for r in json.load(open(f"{sys.argv[1]}-{mode}.json"))["results"]}
    ours, lynx = results["leafview"], results["lynx"]
    print(f"{mode:>6}: leafview --dump-text: {ours * 1000:.0f} ms   lynx -dump: {lynx * 1000:.0f} ms"
          f"   ratio {ours / lynx:.2f} (target 1.0)")
peak, lynx_peak, size = int(sys.argv[2]) * 1024, int(sys.argv[3]) * 1024, int(sys.argv[4])
print(f"peak memory: leafview {peak / 1048576:.0f} MiB, lynx {lynx_peak / 1048576:.0f} MiB:"
      f" {peak / lynx_peak:.2f}x (target 2.0) for a {size / 1048576:.1f} MiB page")
PY
