#!/usr/bin/env bash
# Whole-process start-up of an e-book as a reader meets it, under the
# script's own Xvfb:
#   1. build/SampleBook.exe (its stub stripped, as every book carries it)
#      from the start of the process until its window is mapped: Leafview
#      extracts the book, lays the start page out and only then maps the
#      window, whose first exposure paints it (heard from xev, which takes no
#      processor from the viewer); target at most 60 ms;
#   2. a book of FILES files and MEGABYTES MB (bench/make_book_corpus.sh,
#      with a start page) the same way, against `unzip -o` of its archive;
#      target at most 1.0x;
#   3. the hand-over: with the sample book open, a second start of it naming
#      a page, until that process ends (it waits for the running viewer's
#      answer, sent once the page is laid out in its window).
# Each is timed back to back and with GAP seconds (default 3) of rest before
# every run; medians of RUNS runs (default 5), and the viewer's peak RSS.
#
#   bench/startup_first_paint.sh [BUILD_DIR=./build]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Its own Xvfb and its own runtime folder, so no viewer already running
# takes the books' hand-overs.
# shellcheck source=tests/xvfb_test_lib.sh
source "$here/../tests/xvfb_test_lib.sh"
build=$(cd "${1:-./build}" && pwd)
runs=${RUNS:-5}
files=${FILES:-2000}
megabytes=${MEGABYTES:-50}
for tool in xev stdbuf zip unzip python3; do
  command -v "$tool" > /dev/null || { echo "missing tool: $tool" >&2; exit 2; }
done
for need in "$build/SampleBook.exe" "$build/leafview.stub"; do
  [ -x "$need" ] || { echo "missing $need: build first" >&2; exit 2; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-startup-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp"
export TMPDIR="$scratch/tmp"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Starts BOOK, prints "MS PEAK-KB" once its window is mapped, and closes it.
first_paint() {  # first_paint BOOK
  local start pid line peak
  coproc XEV { stdbuf -oL xev -root -event substructure; }
  sleep 0.3
  start=$(now_ms)
  "$1" &
  pid=$!
  while read -r line <&"${XEV[0]}"; do
    case $line in MapNotify*) break ;; esac
  done
  local ms=$(($(now_ms) - start))
  sleep 0.2
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  echo "$ms $peak"
  kill -TERM "$pid" "$XEV_PID"
  wait "$pid" "$XEV_PID" 2> /dev/null || true
}

# Median time and peak of RUNS runs, back to back and spaced.
both_ways() {  # both_ways LABEL COMMAND...
  local label=$1 gap
  shift
  for gap in 0 "${GAP:-3}"; do
    "$@" > /dev/null  # one run first, as hyperfine's warm-up
    for _ in $(seq "$runs"); do sleep "$gap"; "$@"; done > "$scratch/times"
    printf '%s, %s: %s ms (peak RSS %s KB)\n' "$label" "$([ "$gap" = 0 ] && echo back to back || echo "${gap} s apart")" \
      "$(cut -d' ' -f1 < "$scratch/times" | median)" "$(cut -d' ' -f2 < "$scratch/times" | median)"
  done
}

# ---- 1. the sample book -----------------------------------------------------------
both_ways "SampleBook.exe start to first painted start page" first_paint "$build/SampleBook.exe"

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
  local start
  start=$(now_ms)
  unzip -o -q "$scratch/book.zip" -d "$scratch/unzipped"
  echo "$(($(now_ms) - start)) -"
}
both_ways "Book of $files files / $megabytes MB start to first painted page" first_paint "$scratch/big.exe"
both_ways "unzip -o of its archive" unzip_once

# ---- 3. the hand-over --------------------------------------------------------------------
printf '<HTML><BODY><P>Handed over.</P></BODY></HTML>\r\n' > "$scratch/page.html"
"$build/SampleBook.exe" &
running=$!
timeout 60 xdotool search --sync --name '^The Quillery Sample Book$' > /dev/null
hand_over() {
  local start
  start=$(now_ms)
  "$build/SampleBook.exe" "$scratch/page.html"
  echo "$(($(now_ms) - start)) -"
}
both_ways "Hand-over: second book start to the page shown in the running viewer" hand_over
kill -TERM "$running"
wait "$running" 2> /dev/null || true
