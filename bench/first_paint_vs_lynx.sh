#!/usr/bin/env bash
# Opening the 5 MB page of make_big_page.py in Leafview's window until its
# first screenful is painted, against `lynx -dump` of the same page, as
# whole-process times (target: at most 1.0x).  Leafview lays the page out
# before it maps its window and paints the first screenful on the window's
# first exposure, so the time runs from the start of the process until the
# X server maps its window (heard from xev, which waits for the event and
# takes no processor from the viewer, as polling would; under the script's
# own Xvfb).  Leafview runs as books carry it, stripped (leafview.stub).  Every run rests GAP seconds first (default 3), as a reader
# opens pages; the median of RUNS runs (default 5) is printed, with
# `leafview --dump-text` of the page (no window) beside it.
#
#   bench/first_paint_vs_lynx.sh [BUILD_DIR=./build]
set -euo pipefail

if [ -z "${QUILLERY_UNDER_XVFB:-}" ]; then
  export QUILLERY_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
source "$here/big_page.sh"
require_tools lynx xev stdbuf
make_big_page paint-bench
export TMPDIR="$scratch"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

open_leafview() {
  local start pid line
  coproc XEV { stdbuf -oL xev -root -event substructure; }
  sleep 0.3
  start=$(now_ms)
  "$build/leafview.stub" "$page" &
  pid=$!
  while read -r line <&"${XEV[0]}"; do
    case $line in MapNotify*) break ;; esac
  done
  echo $(($(now_ms) - start))
  kill -KILL "$pid" "$XEV_PID"
  wait "$pid" "$XEV_PID" 2> /dev/null || true
}

time_command() {
  local start
  start=$(now_ms)
  "$@" > /dev/null
  echo $(($(now_ms) - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

leafview_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; open_leafview; done | median)
dump_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; time_command "$build/leafview" --dump-text "$page"; done | median)
lynx_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; time_command lynx -dump "$page"; done | median)
awk -v a="$leafview_ms" -v d="$dump_ms" -v b="$lynx_ms" 'BEGIN {
  printf "first painted screen %d ms (leafview --dump-text %d ms), lynx -dump %d ms: %.2fx\n", a, d, b, a / b }'
