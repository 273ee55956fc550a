#!/usr/bin/env bash
# Printing the 5 MB page to a PostScript file (`leafview --print`), as a
# whole process, in pages per second; and, to show what the printing itself
# costs, the same page read and laid out without printing
# (`leafview --dump-text`).  Runs under one Xvfb of its own: printed text is
# measured on the display.
#
#   bench/print_to_postscript.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 5), MEGABYTES (5), GAP (3: seconds of rest
# before each spaced run; see timing.sh).  Uses hyperfine and xvfb-run
# (scripts/setup.sh installs them); the page is made in a scratch folder by
# make_big_page.py and removed at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools hyperfine xvfb-run
if [[ -z ${QUILLERY_UNDER_XVFB:-} ]]; then
    export QUILLERY_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

make_big_page print-bench

source "$here/timing.sh"
timed_both "$scratch/times" "" \
    -n print "'$build/leafview' --print '$page' '$scratch/out.ps'" \
    -n read "'$build/leafview' --dump-text '$page' > /dev/null"

pages=$(awk '/^%%Pages: [0-9]/ { n = $2 } END { print n }' "$scratch/out.ps")
python3 - "$scratch/times" "$pages" "$(stat -c %s "$scratch/out.ps")" <<'PY'
import json, sys
pages, size = int(sys.argv[2]), int(sys.argv[3])
for mode in ("back", "spaced"):
    results = {r["command"]: r["mean"] for r in json.load(open(f"{sys.argv[1]}-{mode}.json"))["results"]}
    whole, read = results["print"], results["read"]
    print(f"{mode:>6}: {pages} pages in {whole * 1000:.0f} ms: {pages / whole:.0f} pages/s"
          f" (reading and layout alone {read * 1000:.0f} ms; printing {pages / max(whole - read, 1e-9):.0f} pages/s)")
print(f"PostScript file {size / 1048576:.1f} MiB")
PY
