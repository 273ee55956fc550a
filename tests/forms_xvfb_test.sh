#!/usr/bin/env bash
# Forms as a reader fills them in: a click into the name box and typing,
# a radio button, a check box and a list item picked with the keyboard,
# Send pressed; leafview (under QUILLERY_PRINT_SUBMISSIONS) prints what was
# submitted.  Then Tab through a long form: each field the focus reaches
# comes into view (its coloured label shows on the screen).  Then a page
# with a form copied whole from the window, as --dump-text gives it; last,
# that page printed through --print, read back with ps2pdf and pdftotext.
#   forms_xvfb_test.sh LEAFVIEW SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
fixtures=$(realpath "$2")/tests/fixtures/forms
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# start PAGE: leafview on PAGE, its output in $scratch/out.txt; sets pid, window.
start() {
  QUILLERY_PRINT_SUBMISSIONS=1 "$leafview" "$1" > "$scratch/out.txt" &
  pid=$!
  window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
  if [ -z "$window" ]; then
    kill -9 "$pid" 2> /dev/null || true
    fail "no window for $1"
    finish ""
  fi
  sleep 1
}
stop() {
  focus_keys 20 "$window" key Escape 2> /dev/null || true
  sleep 0.5
  kill "$pid" 2> /dev/null || true
  wait_exit "$pid" 30 "the viewer to end after SIGTERM" || true
}
keys() { xdotool key --delay 120 "$@"; sleep 0.3; }
shot() { import -window "$window" "$1"; }

# ---- The order form.
start "$fixtures/order.html"
shot "$scratch/order.png"
# The name box is the page's first white box (the edit box's field), inside
# the frame's bevels (whose light edges are white too).
bevels=8
top=49  # the tool bar above the frame viewer
read -r box_x box_y < <(convert "$scratch/order.png" -crop +0+$top +repage -shave ${bevels}x${bevels} -fill black +opaque white -trim \
  -format '%X %Y\n' info: | tr -d '+')
xdotool mousemove --window "$window" $((box_x + bevels + 6)) $((top + box_y + bevels + 6)) click 1
sleep 0.3
xdotool type --delay 60 "Ann Lee"
keys Tab Tab space   # past "small" to "large", picked
keys Tab space       # the gift wrap box, ticked
keys Tab Down        # the list: from Red to Green
keys Tab Tab Tab     # past the drop-down and the note to Send
shot "$scratch/order-filled.png"
keys space
sleep 1
expected='SUBMIT POST order.cgi
who=Ann Lee
SIZE=large
gift=On
colour=g
ship=Courier
note=first line
note=second
form=order
go=Send
END'
actual=$(cat "$scratch/out.txt")
[ "$actual" = "$expected" ] || fail "the order form submitted:
$actual"
stop

# ---- Tab through a long form.
start "$fixtures/long.html"
label_shown() {  # label_shown SHOT N: field N's label colour is on the screen
  local colour
  colour=$(printf '#C8%02X00' $((3 * $2)))
  # Every pixel of another colour made black: anything red left is the label.
  [ "$(convert "$1" -fill black +opaque "$colour" -format '%[fx:maxima.r>0]' info:)" = 1 ]
}
xdotool mousemove --window "$window" 300 300 click 1  # the focus into the viewer
for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  keys Tab
  shot "$scratch/long-$n.png"
  label_shown "$scratch/long-$n.png" "$n" || fail "field $n took the focus out of view"
done
label_shown "$scratch/long-20.png" 1 && fail "field 1 still in view at field 20: the page did not scroll"
keys ctrl+a x Return  # field 20 now reads "x"; with 30 fields Enter submits nothing
sleep 0.5
[ -s "$scratch/out.txt" ] && fail "Enter submitted a form of 30 fields"
stop

# ---- Select All and Copy in the window give the page's text without the
# controls' contents, and --dump-text gives the same.
fail_context=copy
start "$fixtures/print.html"
xdotool mousemove --window "$window" 300 400 click 1
keys ctrl+a ctrl+c
copied=$(timeout 10 xclip -o -selection clipboard | tr -d '\r') || fail "nothing on the clipboard"
dumped=$("$leafview" --dump-text "$fixtures/print.html") || fail "--dump-text failed"
case "$copied" in *"Before the form"*"After the form"*) ;; *) fail "the window copied: $copied" ;; esac
[ "$copied" = "$dumped" ] || fail "--dump-text gave
$dumped
where the window's Copy gave
$copied"
stop
fail_context=

# ---- A printed form: each control prints what it shows, as text.
fail_context=print
"$leafview" --print "$fixtures/print.html" "$scratch/form.ps" || fail "printing the form failed"
ps2pdf "$scratch/form.ps" "$scratch/form.pdf"
printed=$(pdftotext "$scratch/form.pdf" - | tr -s ' \n\f' ' ')
for shown in "Before the form" "Ann Lee" "******" ticked chosen Courier Red Green "memo one" "memo two" Send Reset \
             "After the form"; do
  case "$printed" in *"$shown"*) ;; *) fail "'$shown' is not printed: $printed" ;; esac
done
for hidden in secret Blue "memo three" Post; do
  case "$printed" in *"$hidden"*) fail "'$hidden' is printed: $printed" ;; esac
done
fail_context=

if [ -n "${QUILLERY_KEEP_SHOTS:-}" ]; then cp "$scratch"/*.png "$QUILLERY_KEEP_SHOTS"/; fi
finish "forms: a filled-in order form submitted its lines; Tab brought each field of a long form into view; the window copied a form page as --dump-text gives it; a printed form shows its controls"
