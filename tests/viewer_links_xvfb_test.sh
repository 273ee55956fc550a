#!/usr/bin/env bash
# Links as a reader clicks them in the window, with a fake xdg-open first on
# the path that records what it is given: a mailto: and an https:// link and
# a link to an existing .pdf go to the opener (the URL as written, the file
# as an absolute path) and the page stays; a link to a missing .doc and to a
# page stay in the viewer.  Alt+Left and Alt+Right go back and forward,
# also across the sample book's frames; what is shown is read through
# Ctrl+A, Ctrl+C and the clipboard.
#   viewer_links_xvfb_test.sh LEAFVIEW SOURCE-DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
sample=$(realpath "$2")/assets/sample-book
scratch=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT
command -v xclip > /dev/null || { fail "xclip is missing (scripts/setup.sh installs it)"; finish ""; }

mkdir -p "$scratch/bin" "$scratch/book"
opened=$scratch/opened
cat > "$scratch/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s|' "\$#" "\$@" >> "$opened"
echo >> "$opened"
SCRIPT
chmod +x "$scratch/bin/xdg-open"
touch "$opened"

# Five picture links side by side, 120 pixels square each.
cp "$sample/images/pages.gif" "$scratch/book/"
printf '%%PDF-1.4\n' > "$scratch/book/manual.pdf"
cat > "$scratch/book/chapter.html" <<'PAGE'
<P>The second chapter.
PAGE
link() { printf '<A HREF="%s"><IMG SRC="pages.gif" WIDTH=120 HEIGHT=120 BORDER=0></A>' "$1"; }
{
  echo "<BODY>"
  link "MAILTO:Author@Example.org?subject=Hello there"
  link "https://example.org/quillery?a=1&b=2"
  link "manual.pdf"
  link "missing.doc"
  link "chapter.html"
  echo "<P>The first page.</BODY>"
} > "$scratch/book/index.html"

start() {  # start PAGE: the window comes up
  PATH="$scratch/bin:$PATH" "$leafview" "$1" &
  pid=$!
  window=$(wait_window 60 "a window of the viewer (process $pid)" --pid "$pid" --onlyvisible --name .) || true
  if [ -z "$window" ]; then
    fail "no window for $1"
    finish ""
  fi
  sleep 1
}

press() {
  focus_keys 20 "$window" key "$1"
  sleep 0.5
}

click() {  # click X Y
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 1
}

shown_text() {  # shown_text [X Y]: the text of the frame under X, Y
  [ $# -eq 0 ] || { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
  press ctrl+a
  press ctrl+c
  timeout 10 xclip -o -selection clipboard || true
}

opener_line() {  # opener_line N: the N-th call of the opener
  sed -n "${1}p" "$opened"
}

start "$scratch/book/index.html"
column() { echo $((10 + 60 + 120 * $1)); }
click "$(column 0)" 80
click "$(column 1)" 80
click "$(column 2)" 80
sleep 1
[ "$(opener_line 1)" = "1|MAILTO:Author@Example.org?subject=Hello there|" ] \
  || fail "the mail link reached the opener as '$(opener_line 1)'"
[ "$(opener_line 2)" = "1|https://example.org/quillery?a=1&b=2|" ] \
  || fail "the https link reached the opener as '$(opener_line 2)'"
[ "$(opener_line 3)" = "1|$scratch/book/manual.pdf|" ] || fail "the .pdf reached the opener as '$(opener_line 3)'"
case $(shown_text) in *"The first page."*) ;; *) fail "a link handed to the opener changed the page" ;; esac

# The missing .doc stays with the viewer, which says it cannot find it.
click "$(column 3)" 80
sleep 1
[ "$(wc -l < "$opened")" -eq 3 ] || fail "the missing .doc went to the opener: $(opener_line 4)"
box=$(wait_window 20 "the Error box for the missing .doc" --onlyvisible --pid "$pid" --name '^Error$') || true
[ -z "$box" ] || { focus_keys 20 "$box" key Return; sleep 0.5; }

click "$(column 4)" 80
case $(shown_text) in *"The second chapter."*) ;; *) fail "the page link was not followed" ;; esac
press alt+Left
case $(shown_text) in *"The first page."*) ;; *) fail "Back did not return to the first page" ;; esac
press alt+Right
case $(shown_text) in *"The second chapter."*) ;; *) fail "Forward did not return to the chapter" ;; esac
[ "$(wc -l < "$opened")" -eq 3 ] || fail "page links reached the opener"
kill "$pid"; wait_exit "$pid" 30 "the viewer to end after SIGTERM" || true; pid=

# Frames: the contents link (where --render puts it) moves the tip frame;
# Back and Forward move it again.
start "$sample/frames/frameset.html"
top=49  # the tool bar above the frame viewer
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
tip_x=$((2 + (WIDTH - 4) * 30 / 100 + 100))
blank_y=$((HEIGHT - 60))
click 40 $((top + 124))
case $(shown_text "$tip_x" "$blank_y") in *"2. Name files simply"*) ;; *) fail "the frame link was not followed" ;; esac
press alt+Left
case $(shown_text "$tip_x" "$blank_y") in *"1. Keep pages small"*) ;; *) fail "Back across frames failed" ;; esac
press alt+Right
case $(shown_text "$tip_x" "$blank_y") in *"2. Name files simply"*) ;; *) fail "Forward across frames failed" ;; esac
[ "$(wc -l < "$opened")" -eq 3 ] || fail "a frame link reached the opener"
kill "$pid"; wait_exit "$pid" 30 "the viewer to end after SIGTERM" || true; pid=

finish "links, Back and Forward: ok"
