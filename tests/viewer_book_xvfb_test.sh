#!/usr/bin/env bash
# The sample book as a reader uses it: the window shows the start page as
# --render paints it at the same width, the keyboard scrolls it (Page Down,
# End, Home, the arrow, the wheel), a click on a link opens that chapter and Alt+Left
# comes back, Ctrl+A and Ctrl+C put the page's text on the X clipboard in
# UTF-8, and closing the window leaves nothing behind.  `leafview FILE`
# shows a text file as --render paints it, and a link to a missing page
# says so in an error box and leaves the page shown.
#   viewer_book_xvfb_test.sh LEAFVIEW SAMPLE-BOOK SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
book=$(realpath "$2")
pages=$(realpath "$3")/assets/sample-book
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR"

"$book" &
pid=$!
window=$(wait_window 60 'a window named ^The Quillery Sample Book$' --name '^The Quillery Sample Book$') || true
if [ -z "$window" ]; then
  kill -9 "$pid" 2> /dev/null || true
  fail "no window"
  finish ""
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
# The page region: inside the frame viewer's bevel and the frame's (2 pixels
# each), the viewer's one-pixel frame, left of the 16-pixel scroll bar;
# --render lays the page out for the same width.
inset=5
top=49  # the tool bar above the frame viewer
view_width=$((WIDTH - 2 * inset - 17))
view_height=$((HEIGHT - top - 2 * inset))
for page in index chapters/chapter1; do
  DISPLAY= "$leafview" --render "$pages/$page.html" "$scratch/$(basename $page).png" --width "$view_width" \
    || fail "--render of $page failed"
done
page_height=$(identify -format '%h' "$scratch/index.png")

# How far the screen's page region is from the rendered page seen from row
# OFFSET (the screen's fonts may sit a pixel higher): the smaller root mean
# square error of the blurred grey pictures at OFFSET and OFFSET + 1.  ROWS
# compares only the region's top rows.
distance() {  # distance SHOT RENDER OFFSET [ROWS]
  local rows=${4:-$view_height}
  convert "$1" -crop "${view_width}x${rows}+${inset}+$((top + inset))" +repage -colorspace gray -blur 0x2 "$scratch/a.png"
  local best=1 dy d
  for dy in 0 1; do
    convert "$2" -crop "${view_width}x${rows}+0+$(($3 + dy))" +repage \
      -background '#FFFFFF' -extent "${view_width}x${rows}" -colorspace gray -blur 0x2 "$scratch/b.png"
    d=$(compare -metric RMSE "$scratch/a.png" "$scratch/b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    best=$(echo "$d $best" | awk '{print ($1 < $2) ? $1 : $2}')
  done
  echo "$best"
}

shows() {  # shows NAME RENDER OFFSET [ROWS]: the window shows RENDER from OFFSET
  import -window "$window" "$scratch/shot-$1.png"
  local d
  d=$(distance "$scratch/shot-$1.png" "$2" "$3" "${4:-}")
  awk -v d="$d" 'BEGIN { exit !(d < 0.05) }' || fail "$1: the window is not the page from row $3 (distance $d)"
}

press() {
  focus_keys 20 "$window" key "$1"
  sleep 0.5
}

bottom=$((page_height - view_height))
page_step=$((view_height - 16))
shows start "$scratch/index.png" 0
# A different page must not pass for this one.
d=$(distance "$scratch/shot-start.png" "$scratch/chapter1.png" 0)
awk -v d="$d" 'BEGIN { exit !(d >= 0.05) }' || fail "another page matches the start page (distance $d)"
press Page_Down
shows page-down "$scratch/index.png" $((page_step < bottom ? page_step : bottom))
press Home
shows home "$scratch/index.png" 0
press Down
shows down "$scratch/index.png" 16
press End
shows end "$scratch/index.png" "$bottom"
press Home
# One notch of the wheel: three lines.
xdotool mousemove --window "$window" 300 200 click 5
sleep 0.5
shows wheel "$scratch/index.png" 48
press Home

# The first link of the contents ("Making a book"), where --render puts it.
xdotool mousemove --window "$window" $((89 + inset)) $((top + 435 + inset)) click 1
sleep 1
# The chapter's top: further down, the screen's fonts and --render's may
# break a line a word apart at this width.
shows chapter1 "$scratch/chapter1.png" 0 200
press alt+Left
shows back "$scratch/index.png" 0

if command -v xclip > /dev/null; then
  press ctrl+a
  press ctrl+c
  copied=$(timeout 10 xclip -o -selection clipboard) || true
  case $copied in
    *"Welcome. You are reading a Quillery e-book"*) ;;
    *) fail "the clipboard holds '${copied:0:80}'" ;;
  esac
else
  fail "xclip is missing (scripts/setup.sh installs it)"
fi

folders=("$TMPDIR"/leafview-*)
[ -d "${folders[0]}" ] || fail "no extraction folder while the book is open"
focus_keys 20 "$window" key Escape
timeout 60 tail --pid="$pid" -f /dev/null || fail "the viewer did not end"
status=0
wait_exit "$pid" 10 "the viewer to be reaped" || status=$?
[ "$status" -eq 0 ] || fail "the viewer ended with status $status"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind: $(ls -A "$TMPDIR")"

# A file named on the command line shows the same way: a plain text file.
DISPLAY= "$leafview" --render "$pages/notes.txt" "$scratch/notes.png" --width "$view_width" \
  || fail "--render of notes.txt failed"
"$leafview" "$pages/notes.txt" &
pid=$!
window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
if [ -n "$window" ]; then
  sleep 1
  shows notes "$scratch/notes.png" 0
  focus_keys 20 "$window" key Escape
  wait_exit "$pid" 60 "the viewer of notes.txt to end after Escape" || fail "the viewer of notes.txt did not end cleanly"
else
  kill -9 "$pid" 2> /dev/null || true
  fail "no window for notes.txt"
fi
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind after notes.txt: $(ls -A "$TMPDIR")"

# A link to a page that is not there: an error box, and the page stays.
printf '<BODY BGCOLOR=WHITE><P><A HREF="gone.html">GONE GONE GONE GONE</A></P><P>This page stays.</P>\n' \
  > "$scratch/broken.html"
DISPLAY= "$leafview" --render "$scratch/broken.html" "$scratch/broken.png" --width "$view_width" \
  || fail "--render of broken.html failed"
"$leafview" "$scratch/broken.html" &
pid=$!
window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
if [ -n "$window" ]; then
  sleep 1
  xdotool mousemove --window "$window" $((39 + inset)) $((top + 27 + inset)) click 1  # on the link, as --render puts it
  box=$(wait_window 20 'a window named ^Error$' --name '^Error$') || true
  if [ -n "$box" ]; then
    focus_keys 20 "$box" key Return
    sleep 0.5
  else
    fail "no error box for a missing page"
  fi
  shows broken "$scratch/broken.png" 0
  focus_keys 20 "$window" key Escape
  wait_exit "$pid" 60 "the viewer of broken.html to end after Escape" || fail "the viewer of broken.html did not end cleanly"
else
  kill -9 "$pid" 2> /dev/null || true
  fail "no window for broken.html"
fi

finish "sample book: start page painted as rendered, keyboard scrolls, link followed and back, copy, clean exit; a text file on the command line; a missing page"
