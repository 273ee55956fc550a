#!/usr/bin/env bash
# Bindery's main window driven as an author would: the panel toggles widen
# and narrow the window, a source folder and a target typed into their boxes
# are compiled into an e-book, the message boxes are answered, and Close
# saves the settings.  Every Bindery message box has the caption "Quillery".
# Runs under its own Xvfb with the settings in a scratch folder.
#   bindery_gui_test.sh BUILD_DIR      (the folder with bindery and QUILLBIN.EXE)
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
ini="$XDG_CONFIG_HOME/quillery/QUILLERY.INI"

# A small book: a start page, a second page and a picture in a subfolder.
src="$scratch/book"
mkdir -p "$src/pics" "$scratch/out"
printf '<html><body><p>Start</p><a href="two.html">two</a></body></html>\r\n' > "$src/index.html"
printf '<html><body><p>Two</p><img src="pics/dot.gif"></body></html>\r\n' > "$src/two.html"
printf 'GIF89a\001\000\001\000\000\000\000;' > "$src/pics/dot.gif"
target="$scratch/out/book.exe"


width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
expect_width() {
  local got
  got=$(width_of "$window")
  [ "$got" = "$1" ] || fail "$2: window width $got, expected $1"
}

# Window coordinates of the controls.
button5=(217 38); button6=(456 38); source_box=(100 81); target_box=(100 202)
compile_button=(120 399); close_button=(198 437); encrypt_box=(20 122)

cd "$build"  # QUILLBIN.EXE is looked for in the start folder
./bindery &
pid=$!
window=$(wait_window 30 'a window named ^Corvana Quillery$' --name '^Corvana Quillery$') || true
if [ -z "$window" ]; then
  echo "FAIL: the main window did not appear" >&2
  exit 1
fi
sleep 0.5

expect_width 242 "at start"
click "${button5[@]}"; expect_width 481 "after >> of FILES"
click "${button6[@]}"; expect_width 692 "after >> of VIEWER"
click "${button5[@]}"; expect_width 242 "after << of FILES with all panels open"
click "${button5[@]}"; expect_width 481 "after >> of FILES again"
# Opening with the FILES toggle reset the VIEWER toggle to ">>".
click "${button6[@]}"; expect_width 692 "after the VIEWER toggle that was reset"
click "${button5[@]}"; expect_width 242 "after closing the panels"

# Escape does not close the window.
focus_keys 20 "$window" key Escape
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "Escape closed the window"

type_into() {
  click "$1" "$2"
  focus_keys 20 "$window" key ctrl+a type --delay 5 "$3"
}
type_into "${source_box[@]}" "$src"
type_into "${target_box[@]}" "$target"

click "${compile_button[@]}"
boxes=0
box=$(wait_window 120 "Bindery's message box (^Quillery$)" --onlyvisible --name '^Quillery$') || true
while [ -n "$box" ] && [ "$boxes" -lt 20 ]; do
  boxes=$((boxes + 1))
  focus_keys 20 "$box" key Return
  sleep 0.5
  box=$(wait_window 5 "another message box (^Quillery$)" --onlyvisible --name '^Quillery$') || true
done
# Only "HTML files compiled - ..." is expected: every file exists and the
# start page is in the book.
[ "$boxes" -eq 1 ] || fail "expected one message box after the compile, answered $boxes"

# A change after the compile, which only Close can have saved.
click "${encrypt_box[@]}"
click "${close_button[@]}"
timeout 30 tail --pid="$pid" -f /dev/null || fail "Close did not end bindery"
status=0
wait_exit "$pid" 10 "bindery to be reaped after Close" || status=$?
pid=
[ "$status" -eq 0 ] || fail "bindery ended with status $status"

if [ -f "$ini" ]; then
  tr -d '\r' < "$ini" | grep -qxF "Source=$src" || fail "QUILLERY.INI lacks Source=$src"
  tr -d '\r' < "$ini" | grep -qxF "Exe=$target" || fail "QUILLERY.INI lacks Exe=$target"
  tr -d '\r' < "$ini" | grep -qxF "Encrypt=1" || fail "Close did not save \"Encrypt HTML\" ticked after the compile"
else
  fail "Close did not write $ini"
fi
if [ -f "$target" ]; then
  [ "$(head -c 4 "$target" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "the e-book is not an ELF program"
  [ "$(stat -c %s "$target")" -gt "$(stat -c %s "$build/leafview.stub")" ] || fail "the e-book holds no archive"
else
  fail "the e-book $target was not written"
fi
# The book the window compiled extracts every file byte for byte.
if [ -f "$target" ]; then
  mkdir -p "$scratch/tmp"
  TMPDIR="$scratch/tmp" "$target" &
  book=$!
  wait_window 60 'a window named ^Quillery Viewer$' --name '^Quillery Viewer$' > /dev/null || fail "the compiled book did not open"
  extracted=$(echo "$scratch"/tmp/leafview-*)
  while IFS= read -r file; do
    cmp -s "$file" "$extracted/${file#/}" || fail "the book's copy of $file differs"
  done < <(find "$src" -type f)
  kill -TERM "$book"
  wait_exit "$book" 60 "the compiled book to end after SIGTERM" || fail "the compiled book did not end cleanly"
  [ -z "$(ls -A "$scratch/tmp")" ] || fail "the compiled book left files behind"
fi
[ ! -e "$scratch/out/HelpData.Dat" ] && [ ! -e "$scratch/out/0000AAAA.0AA" ] || fail "temporary files left beside the target"

finish "bindery window: toggles, compile and Close work"
