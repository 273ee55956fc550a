#!/usr/bin/env bash
# Peak memory and time of `leafview --render` on a page about a million
# pixels tall at 800 px (30,300 one-line paragraphs and a rule): the page is
# painted a band at a time and the PNG written row by row, so the peak is
# the document plus one band, not the picture.
#
#   bench/tall_render_memory.sh [BUILD_DIR=./build]
#
# Environment: PARAGRAPHS (30300), WIDTH (800).  The page and picture are
# made in a scratch folder and removed at the end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-tall-render-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 - "$scratch/tall.html" "${PARAGRAPHS:-30300}" <<'PY'
import sys
with open(sys.argv[1], "w") as page:
    page.write("<HTML><BODY>\n")
    for i in range(int(sys.argv[2])):
        page.write(f"<P>Paragraph {i} of the tall page.\n")
    page.write("<HR>The end</BODY></HTML>\n")
PY

figures=$( { DISPLAY= /usr/bin/time -f "%e %M" "$build/leafview" --render "$scratch/tall.html" "$scratch/tall.png" \
    --width "${WIDTH:-800}" > /dev/null; } 2>&1 | tail -n 1)
read -r seconds peak_kb <<< "$figures"
size=$(file -b "$scratch/tall.png" | cut -d, -f2)
echo "picture:${size}, $(stat -c %s "$scratch/tall.png") bytes"
echo "time: ${seconds} s, peak resident: $((peak_kb / 1024)) MiB"
