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

# ---- bounded waits -------------------------------------------------------------
# Every wait in a window test has a limit and, when it gives up, says on stderr
# what did not happen ("gave up after 20s: <what>").  None of these records a
# failure by itself: the caller decides, usually with `|| fail ...`.  Limits are
# in whole seconds.
#
#   bounded SECONDS WHAT COMMAND...
#       Runs COMMAND (no shell function) under `timeout`; returns its status, or
#       124 after saying WHAT when it ran out of time.
#   wait_window SECONDS WHAT SEARCH_OPTIONS...
#       Waits for a window `xdotool search --sync SEARCH_OPTIONS` finds and
#       prints the first one's id, e.g.
#         window=$(wait_window 60 "the viewer's window" --name '^Leafview$') || fail ...
#       Prints nothing and returns 1 when none came.
#   focus_keys SECONDS WINDOW XDOTOOL_COMMANDS...
#       Gives WINDOW the focus (waiting for it) and then runs the rest of the
#       xdotool command chain, e.g. focus_keys 10 "$window" key ctrl+c
#   wait_until SECONDS WHAT COMMAND...
#       Runs COMMAND (may be a shell function) every 0.1 s until it succeeds.
#   wait_exit PID SECONDS WHAT
#       Waits for the shell's child PID to end and returns its exit status; one
#       that is still running after SECONDS is killed (SIGKILL) and 124 returned.
gave_up() { echo "gave up after ${1}s: $2" >&2; }
ended() { ! kill -0 "$1" 2> /dev/null; }

bounded() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout "$seconds" "$@" || status=$?
  [ "$status" -ne 124 ] || gave_up "$seconds" "$what"
  return "$status"
}

wait_window() {
  local seconds=$1 what=$2 found
  shift 2
  found=$(timeout "$seconds" xdotool search --sync "$@" 2> /dev/null | head -n 1) || true
  if [ -z "$found" ]; then
    gave_up "$seconds" "no window for $what"
    return 1
  fi
  echo "$found"
}

focus_keys() {
  local seconds=$1 window=$2
  shift 2
  bounded "$seconds" "window $window did not take the focus for: ${*:-focus}" \
    xdotool windowfocus --sync "$window" "$@"
}

wait_until() {
  local seconds=$1 what=$2 tries=0
  shift 2
  until "$@"; do
    if [ "$tries" -ge $((seconds * 10)) ]; then
      gave_up "$seconds" "$what"
      return 124
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
}

wait_exit() {
  local pid=$1 seconds=$2 what=$3
  if ! wait_until "$seconds" "$what (process $pid still running, killed)" ended "$pid"; then
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    return 124
  fi
  wait "$pid"
}
