#!/usr/bin/env bash
# Hostile forms: a page with two SELECTs of 10,000 options each (a
# drop-down and a MULTIPLE list) and a page holding one TEXTAREA of 50 MB.
# For each: `leafview --dump-text` (no window: the controls keep their state
# themselves) and the page opened in Leafview's window under Xvfb (real FLTK
# widgets) until its first screenful is on the screen; time and peak
# resident memory of each.
#
#   bench/hostile_forms.sh [BUILD_DIR=./build]
#
# Bounds: each finishes in seconds, and its peak stays under 6 times the
# page's size plus 40 MiB.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
if [ -z "${QUILLERY_UNDER_XVFB:-}" ]; then
  export QUILLERY_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-hostile-forms-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 - "$scratch" <<'PY'
import sys
folder = sys.argv[1]
line = "The quick brown fox jumps over the lazy dog, again and again and again.\n"
with open(f"{folder}/memo.html", "w") as page:
    page.write("<HTML><BODY><P>Before<FORM ACTION=x><TEXTAREA NAME=t ROWS=10 COLS=60>\n")
    page.write(line * (50 * 1024 * 1024 // len(line)))
    page.write("</TEXTAREA><P>After</FORM></BODY></HTML>\n")
with open(f"{folder}/select.html", "w") as page:
    page.write("<HTML><BODY><P>Pick one:<FORM><SELECT NAME=s>\n")
    for i in range(10000):
        page.write(f"<OPTION VALUE=v{i}>Option number {i}\n")
    page.write("</SELECT> and a list <SELECT NAME=m MULTIPLE SIZE=8>\n")
    for i in range(10000):
        page.write(f"<OPTION{' SELECTED' if i % 1000 == 0 else ''}>Item {i}\n")
    page.write("</SELECT><P>After</FORM></BODY></HTML>\n")
PY

for name in select memo; do
  page="$scratch/$name.html"
  size_mib=$(( $(stat -c %s "$page") / 1048576 ))
  figures=$( { /usr/bin/time -f "%e %M" "$build/leafview" --dump-text "$page" > /dev/null; } 2>&1 | tail -n 1)
  read -r seconds peak_kb <<< "$figures"
  echo "$name ($size_mib MiB) --dump-text: ${seconds} s, peak $((peak_kb / 1024)) MiB"
  start=$(date +%s%N)
  "$build/leafview" "$page" > /dev/null &
  pid=$!
  window=$(timeout 120 xdotool search --sync --name '^Compiled HTML Viewer$' | head -n 1) || true
  [ -n "$window" ] || { echo "gave up after 120s: Leafview's window for $name" >&2; kill -9 "$pid"; exit 1; }
  import -window "$window" "$scratch/$name.png"  # the first screenful, painted
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  peak=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
  echo "$name ($size_mib MiB) in the window: ${elapsed_ms} ms to the first screenful, peak ${peak} MiB"
  kill "$pid"
  timeout 30 tail --pid="$pid" -f /dev/null || { echo "gave up after 30s: Leafview to end after SIGTERM" >&2; kill -9 "$pid"; }
  wait "$pid" 2> /dev/null || true
done
