#!/usr/bin/env bash
# The missing-files question of "Compile HTML Files" answered with the mouse
# in Bindery's window: No writes no book, Yes writes it, and the file list
# holds the same entries after each compile (it never doubles).  The logo
# box names a picture that does not exist.  Runs under its own Xvfb with
# the settings in a scratch folder.
#   bindery_missing_files_xvfb_test.sh BUILD_DIR
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

build=$(realpath "$1")
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config"
src="$scratch/book"
target="$scratch/out/book.exe"
mkdir -p "$src" "$scratch/out" "$XDG_CONFIG_HOME/quillery"
printf '<html><body><p>Start</p></body></html>\r\n' > "$src/index.html"
printf '<html><body><p>Two</p></body></html>\r\n' > "$src/two.html"
printf '\r\n[Logo]\r\nGif=/nowhere/gone.gif\r\n[HTML]\r\nFirst=index.html\r\n[Compiler]\r\nSource=%s\r\nExe=%s\r\nRecurse=1\r\nEncrypt=0\r\n' \
  "$src" "$target" > "$XDG_CONFIG_HOME/quillery/QUILLERY.INI"

compile_button=(120 399)

# The next message box, or nothing after 20 s.
next_box() { timeout 20 xdotool search --sync --onlyvisible --name '^Quillery$' 2>/dev/null | head -n 1 || true; }
# Waits until the box BOX is gone (at most 20 s).
wait_box_gone() {
  local i
  for i in $(seq 1 40); do
    xdotool search --onlyvisible --name '^Quillery$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.5
  done
  fail "a message box stayed up for 20 s after it was answered"
}
# Answers the box BOX with its button BUTTON and waits until it is gone.
answer() { sleep 0.3; message_box_click "$1" "$2"; wait_box_gone "$1"; }

# Compiles and answers the missing-files question with ANSWER (yes or no);
# every other box is an information box, answered with its OK button.
# Sets boxes_seen to the number of boxes.
compile_answering() {
  local box
  boxes_seen=0
  xdotool mousemove --window "$window" "${compile_button[@]}" click 1
  box=$(next_box)
  [ -n "$box" ] || { fail "no \"File not found\" box within 20 s of the compile"; return; }
  boxes_seen=1; answer "$box" ok
  box=$(next_box)
  [ -n "$box" ] || { fail "no missing-files question within 20 s"; return; }
  boxes_seen=2; answer "$box" "$1"
  # After Yes only "HTML files compiled - ..." follows; after No nothing.
  box=$(timeout 3 xdotool search --sync --onlyvisible --name '^Quillery$' 2>/dev/null | head -n 1 || true)
  while [ -n "$box" ] && [ "$boxes_seen" -lt 10 ]; do
    boxes_seen=$((boxes_seen + 1)); answer "$box" ok
    box=$(timeout 3 xdotool search --sync --onlyvisible --name '^Quillery$' 2>/dev/null | head -n 1 || true)
  done
}

# The file list's picture, to compare its entries from compile to compile.
list_picture() { import -window "$window" -crop 224x102+9+232 +repage "$1"; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

cd "$build"  # QUILLBIN.EXE is looked for in the start folder
./bindery &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Corvana Quillery$' | head -n 1) || true
if [ -z "$window" ]; then
  echo "FAIL: the main window did not appear within 30 s" >&2
  exit 1
fi
sleep 0.5

fail_context="No"
compile_answering no
[ "$boxes_seen" -eq 2 ] || fail "expected exactly the two boxes"
[ ! -e "$target" ] || fail "a book was written although the author said No"
list_picture "$scratch/after-no.png"
fail_context="No again"
compile_answering no
[ "$boxes_seen" -eq 2 ] || fail "expected exactly the two boxes"
[ ! -e "$target" ] || fail "a book was written although the author said No"
list_picture "$scratch/after-no-again.png"
same_picture "$scratch/after-no.png" "$scratch/after-no-again.png" || fail "the file list changed (doubled?)"
fail_context="Yes"
compile_answering yes
[ "$boxes_seen" -eq 3 ] || fail "expected the two boxes and \"HTML files compiled\""
[ -f "$target" ] || fail "Yes wrote no book"
list_picture "$scratch/after-yes.png"
same_picture "$scratch/after-no.png" "$scratch/after-yes.png" || fail "the file list changed (doubled?)"
if [ -f "$target" ]; then
  entries=$(unzip -Z1 "$target" 2>/dev/null || true)
  grep -qx "${src#/}/index.html" <<< "$entries" || fail "the book lacks index.html: $entries"
  grep -qx "${src#/}/two.html" <<< "$entries" || fail "the book lacks two.html: $entries"
fi
fail_context=
kill "$pid" 2>/dev/null || true
wait_exit "$pid" 20 "bindery to end" > /dev/null || true
pid=

finish "bindery window: the missing-files question's Yes writes the book, No writes none, the list never doubles"
