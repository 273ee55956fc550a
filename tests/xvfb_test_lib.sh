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
