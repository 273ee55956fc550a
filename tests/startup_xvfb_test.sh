#!/usr/bin/env bash
# The reading program's start as a reader meets it.  The sample book is
# compiled by Bindery with enciphered pages, a password, a caption, a
# window size, a tool bar without Open and Print, and a logo of its own:
# - a wrong password gives the error box and ends the program with nothing
#   left in the temporary folder;
# - the right one, typed with spaces round it, opens the book: its caption,
#   its size, the hidden buttons absent;
# - a second book started meanwhile ends at once without a window and
#   without touching the temporary folder; given a page, the running viewer
#   shows that page;
# - closing the window leaves nothing behind, socket included;
# - another user cannot reach the running viewer's socket;
# - a book whose start page is not found says "File not found - ".
#   startup_xvfb_test.sh BUILD-DIR SOURCE-DIR CIPHER-KEY
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
source_tree=$(realpath "$2")
cipher_key=$3
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"
caption="Startup Book $$"
password="Quill-Pass7"

# ---- the book -----------------------------------------------------------------
cp -r "$source_tree/assets/sample-book" "$scratch/book-src"
mkdir -p "$scratch/work" "$scratch/out" "$scratch/tmp"
cp "$source_tree/assets/sample-book/images/quill.gif" "$scratch/work/booklogo.gif"
enciphered=$(python3 -c '
import sys
key, text = sys.argv[1].encode("latin-1"), sys.argv[2].encode("latin-1")
out = bytes((255 - c + key[i % len(key)] // 4) & 0xFF for i, c in enumerate(text))
sys.stdout.buffer.write(out)' "$cipher_key" "$password" | od -An -tx1 | tr -d ' \n')
{
  printf '\r\n[Security]\r\nPassword='
  printf '%s' "$enciphered" | xxd -r -p
  printf '\r\nPrinting=0\r\nSelect=1\r\n'
  printf '[Window]\r\nCaption=%s\r\nWidth=640\r\nHeight=480\r\nSizeable=0\r\n' "$caption"
  printf '[Buttons]\r\nVisible=1\r\nBack=1\r\nForward=1\r\nOpen=0\r\nHome=1\r\nSearch=1\r\nPrint=0\r\n'
  printf '[Logo]\r\nGif=booklogo.gif\r\n[HTML]\r\nFirst=index.html\r\n'
  printf '[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=1\r\n' "$scratch/book-src" "$scratch/out/Book.exe"
} > "$scratch/book.ini"
(cd "$scratch/work" && "$build/bindery" --compile "$scratch/book.ini") 2> "$scratch/messages" \
  || { fail "the compile failed: $(cat "$scratch/messages")"; finish ""; }
book="$scratch/out/Book.exe"
export TMPDIR="$scratch/tmp"

# A green page to hand over, so that the running viewer's change shows.
printf '<HTML><BODY BGCOLOR="#00FF00"><P>&nbsp;</P></BODY></HTML>\r\n' > "$scratch/green.html"

wait_gone() {  # wait_gone PID: its exit status in `status`
  status=0
  timeout 30 tail --pid="$1" -f /dev/null || { fail "process $1 did not end"; kill -9 "$1" 2> /dev/null || true; }
  wait_exit "$1" 10 "process $1 to be reaped" || status=$?
}
left_in_tmp() { find "$TMPDIR" -mindepth 1 | head -n 5; }
# The colour of one pixel of a window, as "R,G,B".
pixel() {  # pixel WINDOW X Y
  import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2> /dev/null \
    | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
ask_box() {  # ask_box: the password box's window
  wait_window 60 'a window named ^This Viewer requires a password\.$' --name '^This Viewer requires a password\.$'
}

# ---- a wrong password -------------------------------------------------------------
fail_context="wrong password"
"$book" &
pid=$!
box=$(ask_box) || true
if [ -n "$box" ]; then
  [ -n "$(find "$TMPDIR" -maxdepth 1 -name 'leafview-*')" ] || fail "the book was not extracted before the box"
  xdotool search --name "^$caption\$" > /dev/null 2>&1 && fail "the book's window came before the password"
  focus_keys 20 "$box" type --delay 20 "quill-pass7"
  xdotool key Return
  error=$(wait_window 30 'a window named ^Error$' --name '^Error$') || true
  [ -n "$error" ] || fail "no error box for a wrong password"
  [ -n "$error" ] && focus_keys 20 "$error" key Return
  wait_gone "$pid"
  [ "$status" -eq 1 ] || fail "status $status, not 1"
  xdotool search --name "^$caption\$" > /dev/null 2>&1 && fail "the book's window opened"
else
  fail "no password box"
  kill -9 "$pid" 2> /dev/null || true
fi
[ -z "$(left_in_tmp)" ] || fail "left behind: $(left_in_tmp)"

# ---- the right password -------------------------------------------------------------
fail_context="right password"
"$book" > "$scratch/viewer.out" 2>&1 &
pid=$!
box=$(ask_box) || true
window=
if [ -n "$box" ]; then
  focus_keys 20 "$box" type --delay 20 "  $password  "
  xdotool key Return
  window=$(wait_window 60 "a window named ^$caption\$" --name "^$caption\$") || true
fi
if [ -z "$window" ]; then
  fail "the book did not open"
  kill -9 "$pid" 2> /dev/null || true
  finish ""
fi
sleep 1
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption: $(xdotool getwindowname "$window")"
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "size ${WIDTH}x$HEIGHT, not 640x480"
extracted=$(find "$TMPDIR" -maxdepth 1 -name 'leafview-*')
[ -f "$extracted/booklogo.gif" ] || fail "the book's logo was not extracted"
[ -e "$extracted/rhcorner.gif" ] && fail "the built-in logo was written although the book has its own"
# The tool bar: buttons 50 pixels wide every 52 from x = 8; Open (third)
# and Print (sixth) are hidden, so their places show the bare panel.
import -window "$window" "$scratch/shot.png"
colours() { convert "$scratch/shot.png" -crop "46x36+$((10 + 52 * $1))+6" +repage -format %k info:; }
for hidden in 2 5; do
  [ "$(colours "$hidden")" -eq 1 ] || fail "button $((hidden + 1)) is shown although hidden"
done
for shown in 0 1 3 4 6; do
  [ "$(colours "$shown")" -gt 1 ] || fail "button $((shown + 1)) is not shown"
done
page_x=$((WIDTH / 2))
page_y=$((49 + (HEIGHT - 49) / 2))

# ---- a second book ---------------------------------------------------------------------
fail_context="second book"
before=$(find "$TMPDIR" | sort)
status=0
timeout 20 "$book" || status=$?
[ "$status" -eq 0 ] || fail "without argument: status $status, not 0"
[ "$(find "$TMPDIR" | sort)" = "$before" ] || fail "the second book touched the temporary folder"
[ "$(xdotool search --name "^$caption\$" | wc -l)" -eq 1 ] || fail "a second window opened"
[ "$(pixel "$window" "$page_x" "$page_y")" = "0,255,0" ] && fail "the page changed"

status=0
timeout 20 "$book" "$scratch/missing.html" || status=$?
[ "$status" -eq 0 ] || fail "with a missing file: status $status, not 0"
# A peer that sends half a message and waits, and one that sends
# something else: the running viewer waits for neither.
/usr/bin/python3 -c '
import socket, sys, time
slow = socket.socket(socket.AF_UNIX); slow.connect(sys.argv[1]); slow.send(b"QLV1")
other = socket.socket(socket.AF_UNIX); other.connect(sys.argv[1]); other.send(b"GET / HTTP/1.0\r\n\r\n")
time.sleep(8)' "$XDG_RUNTIME_DIR/quillery-leafview.sock" &
peers=$!
sleep 0.5
status=0
(cd "$scratch" && timeout 5 "$book" green.html) || status=$?  # a relative name
[ "$status" -eq 0 ] || fail "with a page: status $status, not 0"
[ "$(find "$TMPDIR" | sort)" = "$before" ] || fail "the second book touched the temporary folder"
sleep 0.5
[ "$(pixel "$window" "$page_x" "$page_y")" = "0,255,0" ] || fail "the running viewer does not show the page handed over"
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "the caption changed"
kill "$peers" 2> /dev/null || true
wait_exit "$peers" 30 "the peer starts to end" || true
# The page handed over is a step of the history: the Back and Forward
# buttons and the menu's Ctrl+B and Ctrl+F go across it.
green_after() {  # green_after WHAT... : is the page green after the action?
  "$@"
  sleep 0.5
  [ "$(pixel "$window" "$page_x" "$page_y")" = "0,255,0" ]
}
click_button() { xdotool mousemove --window "$window" $((8 + 52 * $1 + 25)) 20 click 1; }
green_after click_button 0 && fail "the Back button did not go back"
green_after click_button 1 || fail "the Forward button did not go forward"
green_after focus_keys 20 "$window" key ctrl+b && fail "Ctrl+B did not go back"
green_after xdotool key ctrl+f || fail "Ctrl+F did not go forward"
green_after xdotool key ctrl+b && fail "Ctrl+B did not go back the second time"
# Home goes to the page handed over: it became the home file.
green_after click_button 3 || fail "Home does not show the page handed over"

# The book forbids printing: Ctrl+P in the page says so, as the Print
# command does, and opens no print dialog.
fail_context="printing forbidden"
focus_keys 20 "$window" mousemove --window "$window" "$page_x" "$page_y" click 1 key ctrl+p
box=$(wait_window 10 'a window named ^Information$' --name '^Information$') || true
if [ -n "$box" ]; then
  focus_keys 20 "$box" key Return
  sleep 0.5
else
  fail "Ctrl+P showed no box although the book forbids printing"
fi
xdotool search --name '^Print' > /dev/null 2>&1 && fail "a print dialog opened"

# ---- another user ---------------------------------------------------------------------
fail_context="another user"
socket="$XDG_RUNTIME_DIR/quillery-leafview.sock"
[ -S "$socket" ] || fail "no socket at $socket"
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null && [ -x /usr/bin/python3 ]; then
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(sys.argv[1])
except OSError:
    sys.exit(0)
sys.exit(1)' "$socket" || status=$?
  case $status in
    0) ;;
    1) fail "another user could connect to the viewer's socket" ;;
    *) fail "the check as another user did not run (status $status)" ;;
  esac
else
  echo "skipped: the other-user check needs root, setpriv and /usr/bin/python3" >&2
fi

# ---- closing -------------------------------------------------------------------------------
fail_context="closing"
focus_keys 20 "$window" key Escape
wait_gone "$pid"
[ "$status" -eq 0 ] || fail "status $status, not 0"
[ -z "$(left_in_tmp)" ] || fail "left behind: $(left_in_tmp)"
[ -e "$socket" ] && fail "the socket stayed"
grep -qi "pass" "$scratch/viewer.out" && fail "the viewer wrote about the password: $(cat "$scratch/viewer.out")"

# ---- a hand-over while the password is asked for ---------------------------------------------
# The viewer that asks is the running one: the second book ends at once,
# and the page it named is shown once the book is open.
fail_context="hand-over before the window"
"$book" &
pid=$!
box=$(ask_box) || true
if [ -n "$box" ]; then
  status=0
  timeout 5 "$book" "$scratch/green.html" || status=$?
  [ "$status" -eq 0 ] || fail "the second book: status $status, not 0"
  focus_keys 20 "$box" type --delay 20 "$password"
  xdotool key Return
  window=$(wait_window 60 "a window named ^$caption\$" --name "^$caption\$") || true
  if [ -n "$window" ]; then
    sleep 1
    [ "$(pixel "$window" "$page_x" "$page_y")" = "0,255,0" ] || fail "the page handed over is not shown"
    focus_keys 20 "$window" key Escape
  else
    fail "the book did not open"
  fi
else
  fail "no password box"
  kill -9 "$pid" 2> /dev/null || true
fi
wait_gone "$pid"
[ -z "$(left_in_tmp)" ] || fail "left behind: $(left_in_tmp)"

# ---- no start page ----------------------------------------------------------------------------
# The start name counts letter case: Index.html does not find index.html.
# The window says so and keeps its design size.
fail_context="no start page"
mkdir -p "$scratch/plain"
printf '<P>page</P>\r\n' > "$scratch/plain/index.html"
printf '\r\n[Window]\r\nCaption=No Start %s\r\nWidth=640\r\nHeight=480\r\n[HTML]\r\nFirst=Index.html\r\n' "$$" \
  > "$scratch/plain.cfg"
"$source_tree/scripts/assemble-book.sh" "$build/leafview" "$scratch/plain" "$scratch/plain.exe" "$scratch/plain.cfg"
"$scratch/plain.exe" &
pid=$!
error=$(wait_window 60 'a window named ^Error$' --name '^Error$') || true
if [ -n "$error" ]; then
  xdotool search --name "^No Start $$\$" > /dev/null 2>&1 && fail "the window came before the box"
  focus_keys 20 "$error" key Return
  window=$(wait_window 60 "a window named ^No Start $$\$" --name "^No Start $$\$") || true
  if [ -n "$window" ]; then
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 772 ] && [ "$HEIGHT" -eq 546 ] || fail "size ${WIDTH}x$HEIGHT, not the design's 772x546"
    focus_keys 20 "$window" key Escape
  else
    fail "no window after the box"
  fi
else
  fail "no \"File not found\" box"
fi
wait_gone "$pid"
[ -z "$(left_in_tmp)" ] || fail "left behind: $(left_in_tmp)"

finish "start-up: password, configuration, hand-over and clean-up checked"
