#!/usr/bin/env bash
# Ctrl+P in the reading window, answered in FLTK's print dialog as a reader
# would: "Print To File", then either All or Pages From 2 To 3, and the file
# named in the chooser that follows.  The PostScript must hold exactly the
# pages chosen, each as `leafview --print` prints it on the same A4 paper.
#   print_dialog_xvfb_test.sh LEAFVIEW
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

leafview=$(realpath "$1")
scratch=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT

pages_of() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
text_of() { pdftotext -f "$2" -l "$2" "$1" - | tr -s ' \f' '\n\n' | sed '/^$/d'; }

for i in $(seq -w 1 300); do echo "Line$i<BR>"; done > "$scratch/lines.html"
"$leafview" --print "$scratch/lines.html" "$scratch/whole.ps" || fail "--print of the page failed"
ps2pdf "$scratch/whole.ps" "$scratch/whole.pdf"
whole=$(pages_of "$scratch/whole.pdf")
[ "$whole" -ge 4 ] || fail "the page prints on $whole pages, too few to choose from"

# Where the print dialog's fields are, in its own coordinates (from a
# screenshot of FLTK's dialog): the "Pages" button, its From and To fields,
# and Print.
pages_button="30 137"
from_field="150 137"
to_field="213 137"
print_button="317 212"

# print_with RANGE OUT.ps: Ctrl+P in the window, RANGE "all" or "FROM TO".
print_with() {
  local range=$1 out=$2 window dialog chooser
  "$leafview" "$scratch/lines.html" > "$scratch/viewer.log" 2>&1 &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Compiled HTML Viewer$' | head -n 1) || true
  [ -n "$window" ] || { fail "no window came up"; return; }
  sleep 1
  xdotool mousemove --window "$window" 300 300 click 1
  focus_keys 10 "$window" key ctrl+p
  dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Print$' | head -n 1) || true
  [ -n "$dialog" ] || { fail "no print dialog after Ctrl+P"; return; }
  sleep 0.5
  if [ "$range" != all ]; then
    read -r from to <<< "$range"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$dialog" $pages_button click 1
    sleep 0.3
    # shellcheck disable=SC2086
    xdotool mousemove --window "$dialog" $from_field click 1 key ctrl+a BackSpace type "$from"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$dialog" $to_field click 1 key ctrl+a BackSpace type "$to"
    sleep 0.3
  fi
  import -window "$dialog" "$scratch/dialog.png"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$dialog" $print_button click 1
  chooser=$(timeout 30 xdotool search --sync --onlyvisible --name '^Select a .ps file$' | tail -n 1) || true
  [ -n "$chooser" ] || { fail "no file chooser after Print"; return; }
  sleep 1
  focus_keys 10 "$chooser" type --delay 20 "$out"
  sleep 0.5
  xdotool key Return
  for _ in $(seq 1 100); do  # up to 20 s for the file's last page
    grep -q '^%%EOF' "$out" 2> /dev/null && break
    sleep 0.2
  done
  grep -q '^%%EOF' "$out" 2> /dev/null || fail "no finished PostScript file after 20 s ($range)"
  kill "$pid" 2> /dev/null || true
  wait_exit "$pid" 20 "the viewer to end" > /dev/null || true
  pid=
}

fail_context="pages 2 to 3"
print_with "2 3" "$scratch/range.ps"
if [ -s "$scratch/range.ps" ]; then
  ps2pdf "$scratch/range.ps" "$scratch/range.pdf"
  [ "$(pages_of "$scratch/range.pdf")" = 2 ] || fail "pages 2 to 3 gave $(pages_of "$scratch/range.pdf") pages"
  text_of "$scratch/range.pdf" 1 | cmp -s - <(text_of "$scratch/whole.pdf" 2) || fail "its first page is not page 2"
  text_of "$scratch/range.pdf" 2 | cmp -s - <(text_of "$scratch/whole.pdf" 3) || fail "its second page is not page 3"
fi

fail_context=all
print_with all "$scratch/all.ps"
if [ -s "$scratch/all.ps" ]; then
  ps2pdf "$scratch/all.ps" "$scratch/all.pdf"
  [ "$(pages_of "$scratch/all.pdf")" = "$whole" ] || fail "All gave $(pages_of "$scratch/all.pdf") of $whole pages"
  pdftotext "$scratch/all.pdf" - | cmp -s - <(pdftotext "$scratch/whole.pdf" -) || fail "All printed other text"
fi
fail_context=

finish "print dialog: Pages 2 to 3 printed those two pages, All printed every page"
