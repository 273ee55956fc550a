#!/usr/bin/env bash
# The "Search For..." dialog as a reader uses it, on the sample book compiled
# with enciphered pages: the tool bar's Search button opens it, "marmalade" with Search All Pages
# opens the one page that holds it (extras/pantry.html, which no link
# reaches) with the word selected, the next press says "No more files to
# search", and Find / Find Next walk a word's two places in the page and
# start over at the top.  The page repaints behind the open dialog, and the
# search box takes a letter composed through the input method.
#   search_dialog_xvfb_test.sh BUILD-DIR SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
source_tree=$(realpath "$2")
scratch=$(mktemp -d)
trap '[ -z "${pid:-}" ] || kill -9 "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/out"

caption="Search Book $$"
printf '\r\n[Window]\r\nCaption=%s\r\nWidth=800\r\nHeight=600\r\n[HTML]\r\nFirst=index.html\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=1\r\n' \
  "$caption" "$source_tree/assets/sample-book" "$scratch/out/Search.exe" > "$scratch/book.ini"
(cd "$build" && ./bindery --compile "$scratch/book.ini") 2> "$scratch/messages" \
  || { fail "the compile failed: $(cat "$scratch/messages")"; finish ""; }

QUILLERY_PRINT_SEARCH=1 "$scratch/out/Search.exe" > "$scratch/said" &
pid=$!
window=$(wait_window 60 "a window named ^$caption\$" --name "^$caption\$") || true
[ -n "$window" ] || { fail "no window"; finish ""; }
sleep 1
pantry=$(find "$TMPDIR" -path '*/extras/pantry.html' | head -n 1)
head -n 1 "$pantry" | grep -q '^THIS FILE IS {~ENCRYPTED~}' || fail "the extracted pantry page is not enciphered"
grep -qi marmalade "$pantry" && fail "the enciphered pantry page holds the word in plain"

# The dialog's controls, from its top left corner.
dialog=
open_dialog() {
  # The fifth tool bar button, 50 x 40 at x = 216, y = 4.
  focus_keys 20 "$window" mousemove --window "$window" 241 24 click 1
  dialog=$(wait_window 20 'a window named ^Search For\.\.\.$' --name '^Search For\.\.\.$') || true
  [ -n "$dialog" ] || { fail "the Search button opened no dialog"; finish ""; }
  sleep 0.5
}
type_text() {  # into the search box, which a click gives the keyboard
  focus_keys 20 "$dialog" mousemove --window "$dialog" 150 18 click 1 key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
}
find_button() { xdotool mousemove --window "$dialog" 360 18 click 1; sleep 0.7; }
search_all_button() { xdotool mousemove --window "$dialog" 360 51 click 1; sleep 1; }
close_button() { xdotool mousemove --window "$dialog" 360 84 click 1; sleep 0.5; }
# The information box that a message needs closing before the next click.
close_box() {
  local box
  box=$(wait_window 10 'a window named ^Information$' --name '^Information$') || true
  [ -n "$box" ] || { fail "no information box for: $1"; return; }
  focus_keys 20 "$box" key Return
  sleep 0.5
}
said_last() { tail -n 1 "$scratch/said"; }
expect_said() {  # expect_said LINE: the last thing the dialog did (waits up to 20 s)
  for _ in $(seq 1 100); do
    [ "$(said_last)" = "SEARCH $1" ] && return
    sleep 0.2
  done
  fail "expected 'SEARCH $1', the dialog last did '$(said_last)'"
}
background_at() {  # background_at X Y: the window's colour there, as RRGGBB
  import -window "$window" "$scratch/window.png"
  convert "$scratch/window.png" -crop "1x1+$1+$2" -format '%[hex:p{0,0}]' info: | cut -c 1-6
}

open_dialog
# 450 x 121, centred across the 1024-pixel screen at top 150.
geometry=$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')
[ "$geometry" = "X=287 Y=150 WIDTH=450 HEIGHT=121 " ] || fail "the dialog stands at $geometry"
type_text marmalade
search_all_button
expect_said "opens EXTRAS/PANTRY.HTML"
# The pantry page (its own background colour) shows behind the open dialog.
for _ in $(seq 1 50); do
  [ "$(background_at 20 400)" = FFF8E8 ] && break
  sleep 0.2
done
[ "$(background_at 20 400)" = FFF8E8 ] || fail "the window does not show the pantry page behind the dialog"
import -window "$dialog" "$scratch/dialog.png"
search_all_button
expect_said "says No more files to search"
close_box "No more files to search"
close_button
xdotool search --name '^Search For\.\.\.$' > /dev/null && fail "Close left the dialog open"

# The hit is the selection: copy it.
focus_keys 20 "$window" key ctrl+c
sleep 0.5
copied=$(timeout 10 xclip -o -selection clipboard) || true
[ "$copied" = marmalade ] || fail "the selection after Search All Pages is '$copied'"

# Shown again, the dialog finds in the page from its top; the pantry page is
# now the one skipped, so the start page is next.
open_dialog
type_text search
find_button
expect_said "finds search"
find_button
expect_said "finds search"
find_button
expect_said "says search - Text not Found"
close_box "Text not Found"
find_button
expect_said "finds search"
type_text marmalade
search_all_button
expect_said "opens INDEX.HTML"
# The input method composes: Compose, e, ' types an e with an acute accent.
type_text zq
xdotool key --delay 50 Multi_key e apostrophe
find_button
expect_said $'says zq\xe9 - Text not Found'
close_box "Text not Found"
close_button

grep -c '^SEARCH' "$scratch/said" | grep -qx 8 || fail "the dialog did other things too: $(cat "$scratch/said")"
cp "$scratch/dialog.png" "${SEARCH_SHOTS:-$scratch}/" 2> /dev/null || true
xdotool windowclose "$window" 2> /dev/null || kill -TERM "$pid"
wait_exit "$pid" 60 "the book to end after its window closed" || fail "the book did not end cleanly"
pid=
[ -z "$(ls -A "$TMPDIR")" ] || fail "the book left files behind"
finish "search dialog: all checks passed"
