#!/usr/bin/env bash
# Opening the 5 MB page of make_big_page.py in Leafview's window until its
# first screenful is painted, against `lynx -dump` of the same page, as
# whole-process times (target: at most 1.0x).  Leafview lays the page out
# before it maps its window and paints the first screenful on the window's
# first exposure; build/bench/first_map starts it and times it until the X
# server has shown the window and the drawing after it is over (MapNotify,
# then the DAMAGE extension), under the script's own Xvfb, which stays up
# between runs as a desktop's does.  lynx and `leafview --dump-text` (no
# window) are timed to their end by the same program.  Leafview runs as
# books carry it, stripped (leafview.stub).  Every run rests GAP seconds
# first (default 3), as a reader opens pages; the median of RUNS runs
# (default 5) is printed.
#
#   bench/first_paint_vs_lynx.sh [BUILD_DIR=./build]
set -euo pipefail

if [ -z "${QUILLERY_UNDER_XVFB:-}" ]; then
  export QUILLERY_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-5}
source "$here/big_page.sh"
require_tools lynx
timer=$build/bench/first_map
[[ -x $timer ]] || { echo "missing $timer: build first" >&2; exit 2; }
make_big_page paint-bench
export TMPDIR="$scratch"

open_leafview() {
  local painted mapped pid
  read -r -t 120 painted mapped pid < <("$timer" "$build/leafview.stub" "$page" 2> /dev/null) \
    || { echo "gave up after 120s: the timer's report of Leafview's first paint" >&2; return 1; }
  echo "$painted"
  kill -KILL "$pid"
  # Gone within 10 s, or said.
  for _ in $(seq 200); do kill -0 "$pid" 2> /dev/null || break; sleep 0.05; done
  ! kill -0 "$pid" 2> /dev/null || echo "gave up after 10s: process $pid to end" >&2
}

time_command() {
  local ms pid
  read -r -t 300 ms pid < <("$timer" --exit "$@") || { echo "gave up after 300s: $1 to end" >&2; return 1; }
  echo "$ms"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

leafview_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; open_leafview; done | median)
dump_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; time_command "$build/leafview" --dump-text "$page"; done | median)
lynx_ms=$(for _ in $(seq "$runs"); do sleep "${GAP:-3}"; time_command lynx -dump "$page"; done | median)
awk -v a="$leafview_ms" -v d="$dump_ms" -v b="$lynx_ms" 'BEGIN {
  printf "first painted screen %.0f ms (leafview --dump-text %.0f ms), lynx -dump %.0f ms: %.2fx\n", a, d, b, a / b }'
