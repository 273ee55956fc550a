#!/usr/bin/env bash
# The Open and Print commands through FLTK's own dialogs, answered as a
# reader would: the viewer tests' dialog cases (ViewerDialogsTest) run on a
# real frame viewer while this script waits for each dialog and types into
# it.  Open is cancelled once (nothing changes), then given a page, which
# becomes the home file; Print's dialog prints to a PostScript file, whose
# text must be the page's; without permission, Print shows an information
# box and no dialog.
#   viewer_dialogs_xvfb_test.sh VIEWER-TESTS
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

tests=$(realpath "$1")
scratch=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -9 "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT
command -v ps2ascii > /dev/null || { fail "ps2ascii is missing (scripts/setup.sh installs ghostscript)"; finish ""; }

echo "<P>The chosen page." > "$scratch/chosen.html"
QUILLERY_DIALOGS_DRIVEN=1 QUILLERY_DIALOGS_OPEN_FILE="$scratch/chosen.html" \
  QUILLERY_DIALOGS_PRINT_FILE="$scratch/out.ps" \
  "$tests" --gtest_filter='ViewerDialogsTest.*' > "$scratch/log" 2>&1 &
pid=$!

answer() {  # answer TITLE KEYS...: waits for the dialog, then types into it
  local title=$1 dialog
  shift
  dialog=$(wait_window 30 "the dialog $title" --onlyvisible --name "^$title\$") || true
  if [ -z "$dialog" ]; then
    fail "no dialog '$title'"
    return
  fi
  sleep 1
  focus_keys 20 "$dialog"
  "$@"
  sleep 0.5
}

# The chooser's location field (Ctrl+L) takes the whole name; Delete drops
# any completion it offers.
answer Open xdotool key Escape
answer Open xdotool key ctrl+l
sleep 0.5
xdotool type --delay 20 "$scratch/chosen.html"
sleep 1
xdotool key Delete Return
answer Print xdotool key Return
answer 'Select a .ps file' xdotool type --delay 20 "$scratch/out.ps"
xdotool key Return
# Printing forbidden: an information box, and no print dialog.
answer Information xdotool key Return
[ -z "$(xdotool search --onlyvisible --name '^Print$' 2> /dev/null)" ] || fail "a print dialog came up without permission"

status=0
wait_exit "$pid" 120 "the dialog cases to end" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the dialog cases failed: $(grep -E 'Failure|Expected|FAILED|Which' "$scratch/log" | head -n 8)"
grep -q "SKIPPED" "$scratch/log" && fail "the dialog cases were skipped"
text=$(ps2ascii "$scratch/out.ps" 2> /dev/null || true)
case $text in *Marmalade*"Oranges, sugar and patience."*) ;; *) fail "the printed file holds '${text:0:80}'" ;; esac

finish "Open and Print dialogs: ok"
