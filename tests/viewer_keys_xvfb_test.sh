#!/usr/bin/env bash
# The book's permissions against the keyboard and the menu, in a real window.
# Two books of one page are compiled: one that forbids copying and printing
# (Security Select=0, Printing=0) and one that allows both.  In each, the
# Search dialog finds a word (the search marks it), then Ctrl+C, Ctrl+A
# Ctrl+C and the pop-up menu's Select All and Copy to Clipboard are tried:
# the clipboard and the primary selection must keep what they held in the
# first book and get the book's text in the second.  Ctrl+P says "Printing
# has been disabled" in the first and opens the print dialog in the second.
#   viewer_keys_xvfb_test.sh BUILD-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
scratch=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/out" "$scratch/pages"
printf '<html><head><title>Quince</title></head><body>\r\n<p>The quince jelly sets overnight.</p>\r\n<p>Keep the jar cool.</p>\r\n</body></html>\r\n' \
  > "$scratch/pages/index.html"

placeholder="nothing-from-the-book"
said=

# compile_book NAME SELECT PRINTING: the book's executable, $scratch/out/NAME.exe
compile_book() {
  printf '\r\n[Security]\r\nPrinting=%s\r\nSelect=%s\r\n[Window]\r\nCaption=%s\r\nWidth=800\r\nHeight=600\r\n[HTML]\r\nFirst=index.html\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=0\r\n' \
    "$3" "$2" "$1 $$" "$scratch/pages" "$scratch/out/$1.exe" > "$scratch/$1.ini"
  (cd "$build" && bounded 120 "bindery to compile $1" ./bindery --compile "$scratch/$1.ini") 2> "$scratch/messages" \
    || { fail "the compile of $1 failed: $(cat "$scratch/messages")"; finish ""; }
}

# Both selections hold the placeholder (xclip serves it until someone takes over).
fill_selections() {
  for selection in clipboard primary; do
    printf '%s' "$placeholder" | bounded 10 "xclip to take the $selection" xclip -i -selection "$selection"
  done
}
selection_text() { bounded 10 "the $1 selection to be read" xclip -o -selection "$1" 2> /dev/null || true; }

said_find() {  # said_find: the search dialog reported finding the word
  [ "$(tail -n 1 "$said")" = "SEARCH finds quince" ]
}

find_word() {
  # The fifth tool bar button (Search), 50 x 40 at x = 216, y = 4.
  focus_keys 10 "$window" mousemove --window "$window" 241 24 click 1 || fail "the window did not take the focus for Search"
  local dialog
  dialog=$(wait_window 20 "the Search For... dialog" --name '^Search For\.\.\.$') \
    || { fail "the Search button opened no dialog"; return; }
  focus_keys 10 "$dialog" mousemove --window "$dialog" 150 18 click 1 key ctrl+a BackSpace || fail "the dialog did not take the focus"
  xdotool type --delay 20 quince
  xdotool mousemove --window "$dialog" 360 18 click 1
  wait_until 20 "the search dialog to find quince" said_find || fail "the search did not find quince"
  xdotool mousemove --window "$dialog" 360 84 click 1
  wait_until 10 "the Search dialog to close" dialog_gone || fail "the Search dialog stayed open"
}
# A click on the page below its text gives the page the keyboard and keeps
# the word the search marked.
page_focus() {
  focus_keys 10 "$window" mousemove --window "$window" 600 450 click 1 || fail "the window did not take the focus"
  sleep 0.3
}
dialog_gone() { ! xdotool search --name '^Search For\.\.\.$' > /dev/null 2>&1; }

# menu_item DY: right-click the page and pick the item DY pixels below the
# pointer (the menu opens there; its items are 21 pixels high).  A click on
# the tool bar's empty middle then closes a menu whose item was inactive
# (Escape would close the book when the menu is gone).
menu_item() {
  focus_keys 10 "$window" mousemove --window "$window" 200 120 click 3 || fail "the window did not take the focus for the menu"
  sleep 0.5
  xdotool mousemove --window "$window" 260 $((120 + $1)) click 1
  sleep 0.5
  xdotool mousemove --window "$window" 600 24 click 1
  sleep 0.3
}
select_all_item() { menu_item 136; }
copy_item() { menu_item 157; }

# check_copies LABEL SELECTION EXPECTED: EXPECTED is "placeholder" or a word
# the book's text holds.
check_copy() {
  local text
  text=$(selection_text "$2")
  if [ "$3" = placeholder ]; then
    [ "$text" = "$placeholder" ] || fail "$1: the $2 selection got '$text'"
  else
    case "$text" in *"$3"*) ;; *) fail "$1: the $2 selection holds '$text', not '$3'" ;; esac
  fi
}

open_book() {  # open_book NAME
  said="$scratch/$1.said"
  QUILLERY_PRINT_SEARCH=1 "$scratch/out/$1.exe" > "$said" &
  pid=$!
  window=$(wait_window 60 "the window of $1" --name "^$1 $$\$") || { fail "$1 opened no window"; finish ""; }
  sleep 1
}

close_book() {  # close_book NAME
  xdotool windowclose "$window" 2> /dev/null || kill -TERM "$pid"
  wait_exit "$pid" 30 "$1 to end" || fail "$1 did not end cleanly"
  pid=
}

# ---- a book that forbids copying and printing ------------------------------------
compile_book Locked 0 0
open_book Locked
fill_selections
find_word
focus_keys 10 "$window" key ctrl+c || fail "no focus for Ctrl+C"
sleep 0.5
check_copy "Ctrl+C after Find, the tool bar focused" clipboard placeholder
page_focus
focus_keys 10 "$window" key ctrl+c || fail "no focus for Ctrl+C"
sleep 0.5
check_copy "Ctrl+C after Find, the page focused" clipboard placeholder
focus_keys 10 "$window" key ctrl+a ctrl+c || fail "no focus for Ctrl+A Ctrl+C"
sleep 0.5
check_copy "Ctrl+A Ctrl+C" clipboard placeholder
select_all_item
copy_item
check_copy "the menu's Select All and Copy" clipboard placeholder
check_copy "everything tried" primary placeholder
focus_keys 10 "$window" key ctrl+p || fail "no focus for Ctrl+P"
box=$(wait_window 20 "the box that says printing is disabled" --name '^Information$') \
  || fail "Ctrl+P in a book without printing said nothing"
xdotool search --name '^Print$' > /dev/null 2>&1 && fail "Ctrl+P in a book without printing opened the print dialog"
[ -z "$box" ] || focus_keys 10 "$box" key Return || fail "the Information box did not take the focus"
close_book Locked

# ---- a book that allows both -------------------------------------------------------
compile_book Open 1 1
open_book Open
fill_selections
find_word
page_focus
focus_keys 10 "$window" key ctrl+c || fail "no focus for Ctrl+C"
sleep 0.5
check_copy "Ctrl+C after Find, the page focused" clipboard quince
[ "$(selection_text clipboard)" = quince ] || fail "Ctrl+C after Find copied more than the word"
check_copy "Ctrl+C after Find" primary quince
focus_keys 10 "$window" key ctrl+a ctrl+c || fail "no focus for Ctrl+A Ctrl+C"
sleep 0.5
check_copy "Ctrl+A Ctrl+C" clipboard "Keep the jar cool"
fill_selections
select_all_item
copy_item
check_copy "the menu's Select All and Copy" clipboard "Keep the jar cool"
focus_keys 10 "$window" key ctrl+p || fail "no focus for Ctrl+P"
dialog=$(wait_window 20 "the print dialog" --name '^Print$') || fail "Ctrl+P in a book with printing opened no print dialog"
[ -z "$dialog" ] || focus_keys 10 "$dialog" key Escape || fail "the print dialog did not take the focus"
wait_until 10 "the print dialog to close" eval '! xdotool search --name "^Print\$" > /dev/null 2>&1' \
  || fail "Escape left the print dialog open"
close_book Open

[ -z "$(ls -A "$TMPDIR")" ] || fail "the books left files behind"
finish "viewer keys: all checks passed"
