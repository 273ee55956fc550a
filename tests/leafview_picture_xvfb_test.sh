#!/usr/bin/env bash
# The viewer given a picture on its command line: an animated GIF moves in
# the window, a still picture does not, and --render writes PNG files without
# any display.
#   leafview_picture_xvfb_test.sh LEAFVIEW SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
source_tree=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

# Distinct snapshots of the window over about two seconds.
snapshots() {
  local window=$1 i
  for i in $(seq 1 12); do
    # The page only: the tool bar's logo moves on its own.
    xwd -id "$window" -silent | convert xwd:- -crop +0+49 +repage rgb:- | md5sum
    sleep 0.2
  done | sort -u | wc -l
}

show() {  # show PICTURE -> prints the number of distinct snapshots
  "$leafview" "$1" &
  local pid=$! window
  window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
  if [ -z "$window" ]; then
    fail "no window for $1"
    kill -9 "$pid" 2> /dev/null || true
    echo 0
    return
  fi
  sleep 0.5
  snapshots "$window"
  kill -TERM "$pid"
  wait_exit "$pid" 60 "the viewer of $1 to end after SIGTERM" || fail "the viewer did not end cleanly for $1"
}

moving=$(show "$source_tree/assets/rhcorner.gif")
[ "$moving" -ge 2 ] || fail "the animated logo did not move ($moving distinct pictures)"
still=$(show "$source_tree/assets/sample-book/images/desk.jpg")
[ "$still" -eq 1 ] || fail "a still picture changed ($still distinct pictures)"

# --render needs no display.
DISPLAY= "$leafview" --render "$source_tree/assets/sample-book/images/seal.bmp" "$scratch/seal.png" \
  || fail "--render of a BMP failed"
[ "$(head -c 8 "$scratch/seal.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "--render wrote no PNG"
DISPLAY= "$leafview" --render "$source_tree/assets/rhcorner.gif" "$scratch/f1.png" --frame 1 || fail "--render frame 1"
DISPLAY= "$leafview" --render "$source_tree/assets/rhcorner.gif" "$scratch/f6.png" --frame 6 || fail "--render frame 6"
cmp -s "$scratch/f1.png" "$scratch/f6.png" && fail "frames 1 and 6 of the logo rendered the same"
status=0
DISPLAY= "$leafview" --render "$source_tree/README.md" "$scratch/no.png" 2> /dev/null || status=$?
[ "$status" -eq 1 ] || fail "--render of a text file ended with $status, not 1"
[ -z "$(find "$scratch" -name 'leafview-*')" ] || fail "an extraction folder was left behind"

finish "leafview pictures: animation moves, stills stay, --render writes PNG"
