#!/usr/bin/env bash
# The reading window under a real window manager (fluxbox, which follows
# both the freedesktop conventions and the Motif hints), as a reader meets
# it:
# - Width=1 maximises it: the window manager says so (_NET_WM_STATE), and
#   the window and its title bar lie on the screen;
# - Sizeable=0 gives a window of fixed size that offers no minimise,
#   maximise or resize, only moving and closing;
# - without a window manager, Width=1 fills the screen.
#   window_manager_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
wm_pid=
pid=
cleanup() {
  [ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true
  # fluxbox writes its settings as it ends: its folder goes once it has.
  [ -z "$wm_pid" ] || { kill "$wm_pid" 2> /dev/null; wait_exit "$wm_pid" 10 "fluxbox to end" > /dev/null; } || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/src"
printf '<P>Window manager</P>\r\n' > "$scratch/src/index.html"
eval "$(xdotool getdisplaygeometry --shell)"  # WIDTH, HEIGHT of the screen
screen_width=$WIDTH
screen_height=$HEIGHT

book() {  # book NAME WINDOW-KEYS...: an e-book whose [Window] holds the keys
  local name=$1
  shift
  { printf '\r\n[Window]\r\nCaption=%s\r\n' "$name $$"; printf '%s\r\n' "$@"; } > "$scratch/$name.cfg"
  "$here/../scripts/assemble-book.sh" "$leafview" "$scratch/src" "$scratch/$name.exe" "$scratch/$name.cfg"
}

open_book() {  # open_book NAME: starts it and sets `window`
  "$scratch/$1.exe" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1 $$\$" | head -n 1) || true
  [ -n "$window" ] || fail "the window of $1 did not appear"
  sleep 1.5
}

close_book() {
  kill -TERM "$pid" 2> /dev/null || true
  timeout 30 tail --pid="$pid" -f /dev/null || { fail "the viewer did not end"; kill -9 "$pid"; }
  wait "$pid" 2> /dev/null || true
  pid=
}

# Client area geometry: X, Y (absolute), W, H.
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
  W=$(sed -n 's/.*Width: *//p' <<< "$info")
  H=$(sed -n 's/.*Height: *//p' <<< "$info")
}

book maximised 'Width=1' 'Height=1'
book fixed 'Width=500' 'Height=300' 'Sizeable=0'

# ---- no window manager ------------------------------------------------------------
fail_context="no window manager"
open_book maximised
if [ -n "$window" ]; then
  client_geometry "$window"
  [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$W" -eq "$screen_width" ] && [ "$H" -eq "$screen_height" ] \
    || fail "the window is ${W}x$H at $X,$Y, not the whole ${screen_width}x$screen_height screen"
fi
close_book

# ---- under fluxbox ----------------------------------------------------------------
command -v fluxbox > /dev/null || { fail "fluxbox is missing (scripts/setup.sh installs it)"; finish ""; }
mkdir -p "$scratch/home"  # fluxbox writes its settings there
HOME="$scratch/home" fluxbox > "$scratch/fluxbox.log" 2>&1 &
wm_pid=$!
timeout 30 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; do sleep 0.2; done' \
  || fail "fluxbox did not come up"

fail_context="Width=1"
open_book maximised
if [ -n "$window" ]; then
  state=$(xprop -id "$window" _NET_WM_STATE)
  case $state in *_NET_WM_STATE_MAXIMIZED_VERT*) ;; *) fail "not maximised vertically: $state" ;; esac
  case $state in *_NET_WM_STATE_MAXIMIZED_HORZ*) ;; *) fail "not maximised horizontally: $state" ;; esac
  # _NET_FRAME_EXTENTS: left, right, top, bottom of the frame round the window.
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  client_geometry "$window"
  [ "$top" -gt 0 ] || fail "no title bar: frame extents $left $right $top $bottom"
  [ $((Y - top)) -ge 0 ] || fail "the title bar is off the screen: the window at y $Y under a $top pixel title"
  [ $((X - left)) -ge 0 ] && [ $((X + W + right)) -le "$screen_width" ] \
    && [ $((Y + H + bottom)) -le "$screen_height" ] || fail "the frame leaves the screen: ${W}x$H at $X,$Y"
  [ $((W + left + right)) -ge $((screen_width - 2)) ] && [ $((H + top + bottom)) -ge $((screen_height * 9 / 10)) ] \
    || fail "the window does not fill the screen: ${W}x$H"
fi
close_book

fail_context="Sizeable=0"
open_book fixed
if [ -n "$window" ]; then
  actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
  for offered in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    case $actions in *"_NET_WM_ACTION_$offered"*) fail "the window manager offers $offered: $actions" ;; esac
  done
  for kept in MOVE CLOSE; do
    case $actions in *"_NET_WM_ACTION_$kept"*) ;; *) fail "the window manager does not offer $kept: $actions" ;; esac
  done
  client_geometry "$window"
  [ "$W" -eq 500 ] && [ "$H" -eq 300 ] || fail "size ${W}x$H, not 500x300"
fi
close_book
[ -z "$(find "$TMPDIR" -mindepth 1 | head -n 3)" ] || fail "left behind: $(find "$TMPDIR" -mindepth 1 | head -n 3)"

finish "window manager: maximised on screen, fixed size offers only move and close"
