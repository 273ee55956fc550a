#!/usr/bin/env bash
# The sample book's frame set in the window: it shows as --render paints
# it at the window's size; a click on a contents link that targets the tip
# frame changes only that frame; Alt+Left and Alt+Right move that frame back
# and forward; dragging the border between the frames moves it; and
# selecting all in one frame copies that frame's text alone.  Each step is
# checked on a screenshot (against --render of the frame set as it should
# then stand) and on what the frame reports through the clipboard.
#   frame_set_xvfb_test.sh LEAFVIEW SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
frames=$(realpath "$2")/assets/sample-book/frames
scratch=${QUILLERY_KEEP_SHOTS:-$(mktemp -d)}
mkdir -p "$scratch"
[ -n "${QUILLERY_KEEP_SHOTS:-}" ] || trap 'rm -rf "$scratch"' EXIT
command -v xclip > /dev/null || { fail "xclip is missing (scripts/setup.sh installs it)"; finish ""; }

"$leafview" "$frames/frameset.html" &
pid=$!
window=$(wait_window 60 'a window named ^Compiled HTML Viewer$' --name '^Compiled HTML Viewer$') || true
if [ -z "$window" ]; then
  kill -9 "$pid" 2> /dev/null || true
  fail "no window"
  finish ""
fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
top=49  # the tool bar above the frame viewer

# The frame set as it should stand: COLS and the tip shown.
expected() {  # expected NAME COLS TIP
  sed -e "s|COLS=\"30%,\\*\"|COLS=\"$2\"|" -e "s|SRC=\"tip1.html\"|SRC=\"$3\"|" \
    -e "s|SRC=\"|SRC=\"$frames/|g" "$frames/frameset.html" > "$scratch/$1.html"
  DISPLAY= "$leafview" --render "$scratch/$1.html" "$scratch/$1.png" --width "$WIDTH" --height "$((HEIGHT - top))" \
    || fail "--render of $1 failed"
}

# The window matches the picture, left of the scroll bars the screen may
# show and --render does not paint (or left of column COLUMNS): blurred
# grey pictures, RMSE below 0.05.
shows() {  # shows SHOT EXPECTED [COLUMNS]
  import -window "$window" "$scratch/shot-$1.png"
  local cut="${3:-$((WIDTH - 20))}x$((HEIGHT - top - 4))"
  convert "$scratch/shot-$1.png" -crop "$cut+0+$((top + 2))" +repage -colorspace gray -blur 0x2 "$scratch/a.png"
  convert "$scratch/$2.png" -crop "$cut+0+2" +repage -colorspace gray -blur 0x2 "$scratch/b.png"
  local d
  d=$(compare -metric RMSE "$scratch/a.png" "$scratch/b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
  awk -v d="$d" 'BEGIN { exit !(d < 0.05) }' || fail "$1: the window does not show $2 (distance $d)"
}

press() {
  focus_keys 20 "$window" key "$1"
  sleep 0.5
}

# What the frame under (X, Y) holds: a click on its empty part, Ctrl+A, Ctrl+C.
frame_text() {  # frame_text X Y
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
  press ctrl+a
  press ctrl+c
  timeout 10 xclip -o -selection clipboard || true
}

inner=$((WIDTH - 4))
border=$((2 + inner * 30 / 100))  # the border between the frames, in window columns
tip_x=$((border + 100))
blank_y=$((HEIGHT - 60))

expected start "30%,*" tip1.html
shows start start

# "2. Name files simply", where --render puts it, targets the tip frame.
xdotool mousemove --window "$window" 40 $((top + 124)) click 1
sleep 1
expected tip2 "30%,*" tip2.html
shows link tip2
text=$(frame_text "$tip_x" "$blank_y")
case $text in
  *"2. Name files simply"*) ;;
  *) fail "after the link the tip frame holds '${text:0:60}'" ;;
esac
case $text in
  *"Leave the frames"*) fail "Ctrl+A in the tip frame copied the contents frame too" ;;
esac

press alt+Left
shows back start
text=$(frame_text "$tip_x" "$blank_y")
case $text in *"1. Keep pages small"*) ;; *) fail "Back left the tip frame on '${text:0:60}'" ;; esac
press alt+Right
shows forward tip2
text=$(frame_text "$tip_x" "$blank_y")
case $text in *"2. Name files simply"*) ;; *) fail "Forward left the tip frame on '${text:0:60}'" ;; esac

# The border dragged 120 pixels to the right: the contents frame is that
# much wider, the tip frame narrower.  Compared up to the tip's margin: the
# tip frame still shows the selection made above.
xdotool mousemove --window "$window" "$border" 300 mousedown 1
sleep 0.2
xdotool mousemove --window "$window" $((border + 60)) 300
sleep 0.2
xdotool mousemove --window "$window" $((border + 120)) 300 mouseup 1
sleep 1
expected dragged "$((border + 120 - 2)),*" tip2.html
shows dragged dragged $((border + 130))

# Selecting in one frame and copying: the contents frame's own text.
text=$(frame_text 60 "$blank_y" | tr -d '\r')
case $text in
  *"Tips"*"Name files simply"*"Leave the frames"*) ;;
  *) fail "Ctrl+A in the contents frame copied '${text:0:60}'" ;;
esac
case $text in *"Readers find"*|*"Use letters"*) fail "the contents frame's copy holds the tip's text" ;; esac

focus_keys 20 "$window" key Escape
wait_exit "$pid" 60 "the viewer to end after Escape" || fail "the viewer did not end cleanly"
finish "frame set: shown as rendered, a targeted link, back and forward in one frame, a dragged border, copy from one frame"
