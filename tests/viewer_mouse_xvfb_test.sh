#!/usr/bin/env bash
# The viewer's mouse as a reader uses it: a double-click on a word and
# Ctrl+C put that word on the X clipboard, and a drag across a paragraph
# and Ctrl+C put the paragraph there.
#   viewer_mouse_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
command -v xclip > /dev/null || { fail "xclip is missing (scripts/setup.sh installs it)"; finish ""; }

printf '<P>Lexicon alpha beta gamma delta.</P><P>Second paragraph stays out.</P>\n' > "$scratch/words.html"
DISPLAY= "$leafview" --render "$scratch/words.html" "$scratch/words.png" --width 600 \
  || fail "--render of words.html failed"
# Where the text lies: the box of everything that is not background.
read -r text_x text_y < <(convert "$scratch/words.png" -trim -format '%X %Y\n' info: | tr -d '+')

"$leafview" "$scratch/words.html" &
pid=$!
window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
if [ -z "$window" ]; then
  kill -9 "$pid" 2> /dev/null || true
  fail "no window"
  finish ""
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
row=$((49 + text_y + 7))  # the first line, in window rows (below the tool bar; the frame adds one)

copied() {  # copied: Ctrl+C, then what the clipboard holds
  focus_keys 20 "$window" key ctrl+c
  sleep 0.5
  timeout 10 xclip -o -selection clipboard || true
}

xdotool mousemove --window "$window" $((text_x + 12)) "$row" click --repeat 2 --delay 80 1
sleep 0.5
word=$(copied)
[ "$word" = "Lexicon" ] || fail "a double-click copied '$word', not the word"

sleep 1  # not a third click
xdotool mousemove --window "$window" $((text_x - 4)) "$row" mousedown 1
sleep 0.2
xdotool mousemove --window "$window" $((text_x + 100)) "$row"
sleep 0.2
xdotool mousemove --window "$window" $((WIDTH - 30)) "$row" mouseup 1
sleep 0.5
paragraph=$(copied | tr -d "\r")  # the paragraph's own line break comes along
[ "$paragraph" = "Lexicon alpha beta gamma delta." ] || fail "a drag copied $(printf %q "$paragraph"), not the paragraph"

focus_keys 20 "$window" key Escape
wait_exit "$pid" 60 "the viewer to end after Escape" || fail "the viewer did not end cleanly"
finish "mouse: a double-clicked word and a dragged paragraph copied to the clipboard"
