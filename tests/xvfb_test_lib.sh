# Sourced by the test scripts that need a display: the script runs again
# under its own Xvfb, `fail` records a failed check and goes on, and
# `finish MESSAGE` ends the script with the verdict.  Each script gets a
# runtime folder of its own, so that the viewers of scripts running side by
# side never take each other for the one running viewer.
if [ -z "${QUILLERY_UNDER_XVFB:-}" ]; then
  export QUILLERY_UNDER_XVFB=1
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  # QUILLERY_XVFB_OPTIONS: more options for the server (a benchmark's -noreset).
  xvfb-run -a -s "-screen 0 1024x768x24 ${QUILLERY_XVFB_OPTIONS:-}" "$0" "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$status"
fi

failures=0
fail() { echo "FAIL${fail_context:+ ($fail_context)}: $*" >&2; failures=$((failures + 1)); }

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}

# Clicks a button of a message box (platform/fltk/message_box.cpp) with the
# mouse: message_box_click WINDOW yes|no|ok.  The buttons, 80 x 26, sit 14
# pixels above the bottom edge: No at the right margin, Yes to its left, OK
# alone in the middle.
message_box_click() {
  local box=$1 w h x
  read -r w h < <(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  case $2 in
    yes) x=$((w - 2 * 94 + 7 + 40)) ;;
    no) x=$((w - 94 + 40)) ;;
    *) x=$((w / 2)) ;;
  esac
  xdotool mousemove --window "$box" "$x" $((h - 14 - 13)) click 1
}
