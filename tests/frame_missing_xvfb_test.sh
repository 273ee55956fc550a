#!/usr/bin/env bash
# Missing files in a frame set, in the reading window.  A link in one frame
# to a missing page shown in the other, and one with TARGET=_top, each bring
# up the viewer's "Can't locate file: NAME" box (read back with tesseract);
# after OK the window lives, shows the frames as before, and Back has
# nothing to go back to.  A FRAME whose SRC is missing shows the error page
# "Can't load NAME" in its frame (copied from the window).
#   frame_missing_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
scratch=${QUILLERY_KEEP_SHOTS:-$(mktemp -d)}; mkdir -p "$scratch"
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true; [ -n "${QUILLERY_KEEP_SHOTS:-}" ] || rm -rf "$scratch"' EXIT
for tool in tesseract xclip; do
  command -v "$tool" > /dev/null || { fail "$tool is missing (scripts/setup.sh installs it)"; finish ""; }
done

cat > "$scratch/set.html" << 'HTML'
<HTML><FRAMESET COLS="35%,35%,*">
<FRAME NAME="left" SRC="left.html">
<FRAME NAME="right" SRC="right.html">
<FRAME NAME="broken" SRC="nowhere.html">
</FRAMESET></HTML>
HTML
cat > "$scratch/left.html" << 'HTML'
<BODY BGCOLOR=WHITE><P><A HREF="gone.html" TARGET="right">GONE GONE GONE</A></P>
<P><A HREF="gone.html#part" TARGET="_top">TOP GONE TOP GONE</A></P></BODY>
HTML
echo '<BODY BGCOLOR=#FFFFE0><P>The right page stays.</P></BODY>' > "$scratch/right.html"

"$leafview" "$scratch/set.html" > "$scratch/viewer.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Compiled HTML Viewer$' | head -n 1) || true
if [ -z "$window" ]; then
  fail "no window"
  finish ""
fi
sleep 1
# The left frame takes the focus (its border darkens) as a link click gives it.
xdotool mousemove --window "$window" 40 400 click 1
sleep 0.5
top=49  # the tool bar above the frame viewer, with the animated logo
import -window "$window" -crop +0+$top +repage "$scratch/before.png"

# same_as_before NAME: the frames show what they showed at the start.
same_as_before() {
  import -window "$window" -crop +0+$top +repage "$scratch/$1.png"
  local d
  d=$(compare -metric AE "$scratch/before.png" "$scratch/$1.png" null: 2>&1) || true
  [ "$d" = 0 ] || fail "the window changed ($d pixels differ, see $1.png)"
}

# click_missing LINK_Y: a click on the left frame's link at that height; the
# box must say "Can't locate file:" with gone.html's full name.
click_missing() {
  fail_context="link at y $1"
  xdotool mousemove --window "$window" 40 "$1" click 1
  local box text
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Error$' | head -n 1) || true
  if [ -z "$box" ]; then
    fail "no error box within 20 s"
    return
  fi
  sleep 0.5
  import -window "$box" "$scratch/box.png"
  convert "$scratch/box.png" -scale 300% -colorspace gray "$scratch/box-big.png"
  text=$(tesseract "$scratch/box-big.png" - 2> /dev/null | tr -s ' \n' ' ')
  # The folder's random name is left out: OCR may misread a letter of it.
  case "$text" in *"locate file: /"*"/gone.html"*) ;; *) fail "the box says: $text" ;; esac
  focus_keys 10 "$box" key Return
  sleep 0.5
  kill -0 "$pid" 2> /dev/null || { fail "the viewer ended"; finish ""; }
  same_as_before "after-$1"
  fail_context=
}

click_missing 82   # GONE GONE GONE, into the right frame
click_missing 129  # TOP GONE TOP GONE, the whole window
# No history was made: Back has nowhere to go.
focus_keys 10 "$window" key alt+Left
sleep 0.5
same_as_before after-back

# The frame whose source is missing holds the error page.
fail_context="missing FRAME SRC"
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH
xdotool mousemove --window "$window" $((WIDTH - 40)) 300 click 1
xdotool key ctrl+a ctrl+c
sleep 0.5
copied=$(timeout 10 xclip -o -selection clipboard | tr -s '\r\n ' '   ') || true
case "$copied" in *"Can't load $scratch/nowhere.html"*) ;; *) fail "the frame holds: $copied" ;; esac
fail_context=

focus_keys 10 "$window" key Escape
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the viewer did not end after Escape within 20 s"
wait_exit "$pid" 5 "the viewer to end" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the viewer ended with status $status: $(grep -v '^ ' "$scratch/viewer.log" | head -5)"
finish "missing files in frames: links say \"Can't locate file\" and change nothing; a missing FRAME SRC shows its error page"
