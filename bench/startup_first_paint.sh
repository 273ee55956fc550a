#!/usr/bin/env bash
# Whole-process start-up of an e-book as a reader meets it, under the
# script's own Xvfb, which (like a desktop's X server) stays up between runs
# (-noreset: an X server that resets when its last client leaves hands every
# run a framebuffer whose pages the kernel must find again):
#   1. build/SampleBook.exe (its stub stripped, as every book carries it)
#      from the start of the process until its window is painted: Leafview
#      extracts the book, lays the start page out, maps the window and paints
#      it on its first exposure; target at most 60 ms.  `xlogo` is timed the
#      same way, as what the smallest X program costs on this server.
#   2. a book of FILES files and MEGABYTES MB (bench/make_book_corpus.sh,
#      with a start page) the same way, against `unzip -o` of its archive;
#      target at most 1.0x;
#   3. the hand-over: with the sample book open, a second start of it naming
#      a page, until that process ends (it waits for the running viewer's
#      answer, sent once the page is laid out in its window).
# Times come from build/bench/first_map, which starts the program itself and
# watches the X server (MapNotify, then the DAMAGE extension until the screen
# stays still), so no shell or clock process of the benchmark's own is
# inside them.  Each is timed back to back and with GAP seconds (default 3)
# of rest before every run; medians of RUNS runs (default 5), with the time
# to the window's mapping and the viewer's peak RSS beside them.
#
#   bench/startup_first_paint.sh [BUILD_DIR=./build]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Its own Xvfb and its own runtime folder, so no viewer already running
# takes the books' hand-overs.
export QUILLERY_XVFB_OPTIONS=-noreset
# shellcheck source=tests/xvfb_test_lib.sh
source "$here/../tests/xvfb_test_lib.sh"
build=$(cd "${1:-./build}" && pwd)
runs=${RUNS:-5}
files=${FILES:-2000}
megabytes=${MEGABYTES:-50}
for tool in zip unzip python3 xdotool xlogo; do
  command -v "$tool" > /dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
timer=$build/bench/first_map
for need in "$build/SampleBook.exe" "$build/leafview.stub" "$timer"; do
  [ -x "$need" ] || { echo "missing $need: build first" >&2; exit 2; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-startup-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp"
export TMPDIR="$scratch/tmp"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Starts PROGRAM, prints "PAINTED-MS MAPPED-MS PEAK-KB" once its window is
# painted, and ends it.
first_paint() {  # first_paint PROGRAM
  local painted mapped pid peak
  read -r -t 120 painted mapped pid < <("$timer" "$1" 2> /dev/null) \
    || { echo "gave up after 120s: the timer's report of $1's first paint" >&2; return 1; }
  sleep 0.2
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  echo "$painted $mapped $peak"
  kill -TERM "$pid"
  # Gone within 10 s, or said.
  for _ in $(seq 200); do kill -0 "$pid" 2> /dev/null || break; sleep 0.05; done
  ! kill -0 "$pid" 2> /dev/null || echo "gave up after 10s: process $pid to end" >&2
}

# Runs COMMAND to its end: "MS - -".
until_exit() {  # until_exit COMMAND...
  local ms pid
  read -r -t 300 ms pid < <("$timer" --exit "$@") || { echo "gave up after 300s: $1 to end" >&2; return 1; }
  echo "$ms - -"
}

# Medians of RUNS runs, back to back and spaced.
both_ways() {  # both_ways LABEL COMMAND...
  local label=$1 gap
  shift
  for gap in 0 "${GAP:-3}"; do
    "$@" > /dev/null  # one run first, as hyperfine's warm-up
    for _ in $(seq "$runs"); do sleep "$gap"; "$@"; done > "$scratch/times"
    local mapped peak
    mapped=$(cut -d' ' -f2 < "$scratch/times" | median)
    peak=$(cut -d' ' -f3 < "$scratch/times" | median)
    printf '%s, %s: %s ms%s%s\n' "$label" "$([ "$gap" = 0 ] && echo back to back || echo "${gap} s apart")" \
      "$(cut -d' ' -f1 < "$scratch/times" | median)" \
      "$([ "$mapped" = - ] || echo " (mapped at $mapped ms)")" "$([ "$peak" = - ] || echo " (peak RSS $peak KB)")"
  done
}

# ---- 1. the sample book ----------------------------------------------------------
both_ways "SampleBook.exe start to its painted start page" first_paint "$build/SampleBook.exe"
both_ways "xlogo start to its painted window" first_paint xlogo

# ---- 2. a big book against unzip -----------------------------------------------------
"$here/make_book_corpus.sh" "$scratch/source" "$files" "$megabytes" > /dev/null
printf '<HTML><BODY><H1>Big book</H1><P>The start page.</P></BODY></HTML>\r\n' > "$scratch/source/index.html"
mkdir "$scratch/marker"
{ head -c 1024 /dev/zero | tr '\0' 'A'; echo "Quillery e-book marker entry."; } > "$scratch/marker/0000AAAA.0AA"
(cd "$scratch/marker" && zip -9 -X -D -q "$scratch/book.zip" 0000AAAA.0AA)
(cd "$scratch/source" && zip -9 -X -D -q -r "$scratch/book.zip" .)
cat "$build/leafview.stub" "$scratch/book.zip" > "$scratch/big.exe"
chmod +x "$scratch/big.exe"
unzip_once() {
  rm -rf "$scratch/unzipped"
  until_exit unzip -o -q "$scratch/book.zip" -d "$scratch/unzipped"
}
both_ways "Book of $files files / $megabytes MB start to its painted page" first_paint "$scratch/big.exe"
both_ways "unzip -o of its archive" unzip_once

# ---- 3. the hand-over --------------------------------------------------------------------
printf '<HTML><BODY><P>Handed over.</P></BODY></HTML>\r\n' > "$scratch/page.html"
"$build/SampleBook.exe" &
running=$!
wait_window 60 'a window named ^The Quillery Sample Book$' --name '^The Quillery Sample Book$' > /dev/null
hand_over() { until_exit "$build/SampleBook.exe" "$scratch/page.html"; }
both_ways "Hand-over: second book start to the page shown in the running viewer" hand_over
kill -TERM "$running"
wait_exit "$running" 30 "the running book to end after SIGTERM" || true
