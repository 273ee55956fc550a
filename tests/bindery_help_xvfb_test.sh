#!/usr/bin/env bash
# Bindery's Help button opens the help book quillery.exe that the build
# compiles beside bindery: a reading window captioned "Bindery Help" shows
# its contents page, and closing it leaves nothing in the temporary folder.
# A bindery with no help book beside it says so.  Runs under its own Xvfb.
#   bindery_help_xvfb_test.sh BUILD_DIR      (bindery and quillery.exe)
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config"
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/alone"
[ -f "$build/quillery.exe" ] || { echo "FAIL: the build made no help book $build/quillery.exe" >&2; exit 1; }

help_button=(120 437)
exit_button=(345 24)  # the seventh tool bar button of the reading window

# Starts BINDERY from the scratch folder (so the help book is found beside
# the program, not in the current folder) and sets window.
start_bindery() {
  (cd "$scratch" && exec "$1") &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Corvana Quillery$' | head -n 1) || true
  [ -n "$window" ] || { echo "FAIL: the main window did not appear within 30 s" >&2; exit 1; }
  sleep 0.5
}
stop_bindery() {
  kill "$pid" 2>/dev/null || true
  wait_exit "$pid" 20 "bindery to end" > /dev/null || true
  pid=
}

start_bindery "$build/bindery"
xdotool mousemove --window "$window" "${help_button[@]}" click 1
book=$(timeout 60 xdotool search --sync --onlyvisible --name '^Bindery Help$' | head -n 1) || true
if [ -z "$book" ]; then
  fail "no help book window within 60 s of the Help click"
else
  [ -z "$(xdotool search --onlyvisible --name '^Quillery$' 2>/dev/null)" ] || fail "Help showed a message box"
  extracted=$(echo "$TMPDIR"/leafview-*)
  [ -n "$(find "$extracted" -name index.html 2>/dev/null)" ] || fail "the help book extracted no contents page"
  sleep 1
  import -window "$book" "$scratch/help.png"
  # The contents page is drawn: the window holds more than two colours.
  colours=$(identify -format '%k' "$scratch/help.png" 2>/dev/null || echo 0)
  [ "$colours" -gt 2 ] || fail "the help book's window looks blank ($colours colours)"
  xdotool mousemove --window "$book" "${exit_button[@]}" click 1
  # Bounded waits: 20 s for the window to go, then for the folder to empty.
  for _ in $(seq 1 40); do
    [ -z "$(xdotool search --onlyvisible --name '^Bindery Help$' 2>/dev/null)" ] && break
    sleep 0.5
  done
  [ -z "$(xdotool search --onlyvisible --name '^Bindery Help$' 2>/dev/null)" ] || fail "the help book's window stayed up 20 s after Exit"
  for _ in $(seq 1 40); do
    [ -z "$(ls -A "$TMPDIR")" ] && break
    sleep 0.5
  done
  [ -z "$(ls -A "$TMPDIR")" ] || fail "the help book left files in TMPDIR after Exit: $(ls -A "$TMPDIR")"
fi
kill -0 "$pid" 2>/dev/null || fail "bindery ended with its help book"
stop_bindery

# Without quillery.exe beside it, Help says so.
cp "$build/bindery" "$scratch/alone/"
start_bindery "$scratch/alone/bindery"
xdotool mousemove --window "$window" "${help_button[@]}" click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillery$' | head -n 1) || true
[ -n "$box" ] || fail "no message box within 20 s of Help without a help book"
[ -n "$box" ] && focus_keys 10 "$box" key Return
stop_bindery

finish "bindery window: Help opens the help book, which leaves nothing behind"
