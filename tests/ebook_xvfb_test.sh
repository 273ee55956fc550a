#!/usr/bin/env bash
# Cross-check with an independent writer: an e-book whose archive Info-ZIP
# wrote is started under its own Xvfb with TMPDIR pointing at a scratch
# folder.  Every file must be extracted byte for byte while the window is up,
# and nothing may be left once the viewer ends, whether its window is closed
# or it gets SIGTERM, SIGINT or SIGHUP.
#   ebook_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
caption="Quillery Cross-Check $$"

# The book's content: folders, blanks and non-ASCII bytes in names, a page
# and binary data that do and do not compress.
src="$scratch/src"
mkdir -p "$src/Books/MyBook/pics" "$src/with blank" "$src/caf$(printf '\xe9')"
printf '<html><body><p>Hello</p></body></html>\r\n' > "$src/Books/MyBook/index.html"
head -c 300000 /dev/urandom > "$src/Books/MyBook/pics/noise.bin"
seq 1 50000 > "$src/with blank/numbers list.txt"
printf 'x' > "$src/caf$(printf '\xe9')/one byte"
: > "$src/empty.txt"
printf '\r\n[Window]\r\nCaption=%s\r\n' "$caption" > "$scratch/LEAFSET.CFG"
"$here/../scripts/assemble-book.sh" "$leafview" "$src" "$scratch/book.exe" "$scratch/LEAFSET.CFG"


run_once() {
  local mode=$1 tmp="$scratch/tmp-$1"
  fail_context=$mode
  mkdir -p "$tmp"
  TMPDIR="$tmp" "$scratch/book.exe" &
  local pid=$!
  local window
  window=$(wait_window 60 "a window named ^$caption\$" --name "^$caption\$") || true
  if [ -z "$window" ]; then
    fail "the viewer window did not appear"
    kill -9 "$pid" 2>/dev/null || true
    return
  fi
  local folders=("$tmp"/leafview-*)
  if [ ${#folders[@]} -ne 1 ] || [ ! -d "${folders[0]}" ]; then
    fail "expected one extraction folder, found: ${folders[*]}"
  else
    local got="${folders[0]}"
    # Besides the book: the marker, the settings, the owner's lock and the
    # built-in logo the viewer writes for a book without one.
    diff -r "$src" "$got" -x 0000AAAA.0AA -x LEAFSET.CFG -x .leafview-owner -x rhcorner.gif > "$scratch/diff-$mode" \
      || fail "extracted files differ: $(head -c 500 "$scratch/diff-$mode")"
    cmp -s "$scratch/LEAFSET.CFG" "$got/LEAFSET.CFG" || fail "LEAFSET.CFG differs"
    [ "$(stat -c %a "$got")" = 700 ] || fail "the extraction folder is not private"
  fi
  case $mode in
    window) focus_keys 20 "$window" key Escape ;;
    *) kill -s "$mode" "$pid" ;;
  esac
  local status=0
  timeout 60 tail --pid="$pid" -f /dev/null || fail "the viewer did not end"
  wait_exit "$pid" 10 "the viewer to be reaped" || status=$?
  [ "$status" -eq 0 ] || fail "the viewer ended with status $status"
  local left
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "left behind: $left"
}

for mode in window TERM INT HUP; do
  run_once "$mode"
done

finish "e-book cross-check: all close paths extracted and cleaned up"
