#!/usr/bin/env bash
# However an e-book's viewer ends, its extracted files and its hand-over
# socket (made under TMPDIR when XDG_RUNTIME_DIR is unset) do not stay
# behind:
# - with no display, or one that cannot be opened, it extracts nothing and
#   leaves TMPDIR empty;
# - a wrong or cancelled password ends it with TMPDIR empty;
# - an unknown option is a usage error (status 2) before anything is made;
#   a file whose name starts with '-' opens after "--" or as ./-NAME;
# - when its X server is killed, it removes the book before it ends;
# - SIGTERM and SIGHUP end it while the "Archive error.." box of a book with
#   a nameless entry is open, and remove the book;
# - a book left by a viewer killed with SIGKILL is removed by the next viewer
#   that starts, while a folder without a lock file is left alone.
#   ebook_exit_paths_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill -9 "$xvfb_pid" 2> /dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
caption="Quillery Exit Paths $$"

mkdir -p "$scratch/src/pages"
printf '<html><body><p>Hello</p></body></html>\r\n' > "$scratch/src/pages/index.html"
head -c 100000 /dev/urandom > "$scratch/src/pages/noise.bin"
printf '\r\n[Window]\r\nCaption=%s\r\n' "$caption" > "$scratch/LEAFSET.CFG"
"$here/../scripts/assemble-book.sh" "$leafview" "$scratch/src" "$scratch/book.exe" "$scratch/LEAFSET.CFG"

# A book whose second entry has no name: the viewer shows "Archive error.."
# while it extracts, and waits for the box to be dismissed.
python3 - "$leafview" "$scratch/nameless.exe" << 'PYTHON'
import os, struct, sys, zlib
def entry(name, data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    payload = packer.compress(data) + packer.flush()
    header = struct.pack('<4sHHHHHIIIHH', b'PK\x03\x04', 20, 2, 8, 0, 0, zlib.crc32(data),
                         len(payload), len(data), len(name), 0)
    return header + name + payload
with open(sys.argv[1], 'rb') as stub:
    book = stub.read()
book += entry(b'0000AAAA.0AA', b'*' * 1024 + b'made for the exit-path test')
book += entry(b'pages/first.html', b'<p>written before the box</p>')
book += entry(b'', b'nameless')
with open(sys.argv[2], 'wb') as out:
    out.write(book)
os.chmod(sys.argv[2], 0o755)
PYTHON

folders_in() { find "$1" -mindepth 1 -maxdepth 1 -name 'leafview-*' | sort; }

# Waits up to a minute for the viewer `pid` to end and sets `status` to its
# exit status.
wait_for_end() {
  status=0
  timeout 60 tail --pid="$pid" -f /dev/null || { fail "the viewer did not end"; kill -9 "$pid"; }
  wait_exit "$pid" 10 "the viewer to be reaped" || status=$?
}

# Starts BOOK with TMPDIR=TMP and waits for a window named TITLE; sets `pid`
# to the viewer's, or to nothing when no window came.
start_book() {
  local book=$1 tmp=$2 title=$3
  TMPDIR="$tmp" "$book" 2> "$tmp.err" &
  pid=$!
  if ! wait_window 60 "a window named ^$title\$" --name "^$title\$" > /dev/null; then
    kill -9 "$pid" 2> /dev/null || true
    pid=
  fi
}

# ---- no display -------------------------------------------------------------
fail_context="no display"
for display in unset :4242; do
  tmp="$scratch/tmp-no-display-${display#:}"
  mkdir -p "$tmp"
  status=0
  if [ "$display" = unset ]; then
    env -u DISPLAY -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$scratch/book.exe" 2> "$tmp.err" || status=$?
  else
    env -u XDG_RUNTIME_DIR DISPLAY=$display TMPDIR="$tmp" "$scratch/book.exe" 2> "$tmp.err" || status=$?
  fi
  [ "$status" -eq 1 ] || fail "DISPLAY $display: status $status, not 1"
  grep -q "display" "$tmp.err" || fail "DISPLAY $display: no message about the display"
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "DISPLAY $display: left behind: $left"
done

# ---- a wrong or cancelled password --------------------------------------------
# Any stored password but the sentinel's makes the viewer ask.
printf '\r\n[Security]\r\nPassword=xyz\r\n[Window]\r\nCaption=%s\r\n' "$caption" > "$scratch/locked.cfg"
"$here/../scripts/assemble-book.sh" "$leafview" "$scratch/src" "$scratch/locked.exe" "$scratch/locked.cfg"
for answer in wrong cancelled; do
  fail_context="$answer password"
  tmp="$scratch/tmp-password-$answer"
  mkdir -p "$tmp"
  env -u XDG_RUNTIME_DIR TMPDIR="$tmp" "$scratch/locked.exe" 2> "$tmp.err" &
  pid=$!
  box=$(timeout 60 xdotool search --sync --name '^This Viewer requires a password\.$' | head -n 1) || true
  if [ -z "$box" ]; then
    fail "no password box"
    kill -9 "$pid" 2> /dev/null || true
    continue
  fi
  [ -n "$(find "$tmp" -name 'quillery-*')" ] || fail "no hand-over folder under TMPDIR: the test proves nothing"
  if [ "$answer" = wrong ]; then
    focus_keys 10 "$box" type --delay 20 "nope"
    xdotool key Return
  else
    focus_keys 10 "$box" key Escape
  fi
  error=$(timeout 30 xdotool search --sync --name '^Error$' | head -n 1) || true
  [ -n "$error" ] && focus_keys 10 "$error" key Return || fail "no error box"
  wait_for_end
  [ "$status" -eq 1 ] || fail "status $status, not 1"
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "left behind: $left"
done

# ---- the command line ------------------------------------------------------------
fail_context="unknown option"
tmp="$scratch/tmp-options"
mkdir -p "$tmp"
for option in --bogus -x; do
  status=0
  env -u XDG_RUNTIME_DIR TMPDIR="$tmp" timeout 20 "$scratch/book.exe" "$option" > "$tmp.out" 2> "$tmp.err" || status=$?
  [ "$status" -eq 2 ] || fail "$option: status $status, not 2"
  grep -q "^Usage: leafview" "$tmp.err" || fail "$option: no usage on stderr: $(head -c 200 "$tmp.err")"
  [ -s "$tmp.out" ] && fail "$option: wrote to stdout"
  xdotool search --name "^$caption\$" > /dev/null 2>&1 && fail "$option: a window opened"
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "$option: left behind: $left"
done
# A page whose name starts with '-', in a green the window must show.
fail_context="a file named -page.html"
printf '<HTML><BODY BGCOLOR="#00FF00"><P>&nbsp;</P></BODY></HTML>\r\n' > "$scratch/-page.html"
for spelling in "-- -page.html" "./-page.html"; do
  # shellcheck disable=SC2086  # the spelling is two words or one
  (cd "$scratch" && exec env TMPDIR="$tmp" "$scratch/book.exe" $spelling) 2> "$tmp.err" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) || true
  if [ -z "$window" ]; then
    fail "$spelling: no window"
    xdotool search --name '^Error$' > /dev/null 2>&1 && fail "$spelling: an error box came instead"
    kill -9 "$pid" 2> /dev/null || true
    continue
  fi
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  colour=$(import -window "$window" -crop "1x1+$((WIDTH / 2))+$((HEIGHT / 2 + 24))" +repage -depth 8 txt:- 2> /dev/null \
    | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
  [ "$colour" = "0,255,0" ] || fail "$spelling: the page is not shown (colour $colour)"
  kill -TERM "$pid"
  wait_for_end
  [ "$status" -eq 0 ] || fail "$spelling: status $status, not 0"
done

# ---- the X server is killed --------------------------------------------------
fail_context="X server killed"
tmp="$scratch/tmp-x-killed"
mkdir -p "$tmp"
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp > "$scratch/display-number" 2> /dev/null &
xvfb_pid=$!
timeout 30 sh -c "until [ -s '$scratch/display-number' ]; do sleep 0.1; done" || fail "no Xvfb came up"
own_display=":$(head -n 1 "$scratch/display-number")"
XDG_RUNTIME_DIR= DISPLAY=$own_display start_book "$scratch/book.exe" "$tmp" "$caption"
if [ -n "$pid" ]; then
  [ -n "$(folders_in "$tmp")" ] || fail "nothing was extracted"
  kill -9 "$xvfb_pid"
  wait_exit "$xvfb_pid" 30 "the killed Xvfb to be reaped" || true
  wait_for_end
  [ "$status" -eq 1 ] || fail "status $status, not 1"
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "left behind: $left"
else
  fail "the viewer window did not appear"
fi
xvfb_pid=

# ---- signals while the archive error box is open -----------------------------
for signal in TERM HUP; do
  fail_context="SIG$signal with a message box open"
  tmp="$scratch/tmp-box-$signal"
  mkdir -p "$tmp"
  start_book "$scratch/nameless.exe" "$tmp" "Archive error\\.\\."
  if [ -z "$pid" ]; then
    fail "the archive error box did not appear"
    continue
  fi
  [ -n "$(find "$tmp" -name first.html)" ] || fail "the entry before the nameless one was not extracted"
  kill -s "$signal" "$pid"
  wait_for_end
  [ "$status" -eq 0 ] || fail "status $status, not 0"
  left=$(find "$tmp" -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "left behind: $left"
done

# ---- a book left by SIGKILL ---------------------------------------------------
fail_context="left by SIGKILL"
tmp="$scratch/tmp-killed"
mkdir -p "$tmp/leafview-nolock"
chmod 700 "$tmp/leafview-nolock"
start_book "$scratch/book.exe" "$tmp" "$caption"
if [ -n "$pid" ]; then
  leftover=$(folders_in "$tmp" | grep -v leafview-nolock)
  kill -9 "$pid"
  wait_exit "$pid" 30 "the killed viewer to be reaped" || true
  [ -d "$leftover" ] || fail "no leftover to remove: the test proves nothing"
  start_book "$scratch/book.exe" "$tmp" "$caption"
  if [ -n "$pid" ]; then
    [ ! -e "$leftover" ] || fail "the next viewer left $leftover in place"
    [ -d "$tmp/leafview-nolock" ] || fail "a folder without a lock file was removed"
    kill -TERM "$pid"
    wait_for_end
    [ "$status" -eq 0 ] || fail "status $status, not 0"
    [ "$(folders_in "$tmp")" = "$tmp/leafview-nolock" ] || fail "left behind: $(folders_in "$tmp")"
  else
    fail "the second viewer window did not appear"
  fi
else
  fail "the viewer window did not appear"
fi

finish "e-book exit paths: no display, lost display, signals under a box and killed runs leave nothing"
