#!/usr/bin/env bash
# The message boxes' buttons clicked with the mouse in a real window: Yes
# answers Yes, No answers No, OK answers OK, and a Yes/No box closed with
# Escape answers No.
#   message_box_xvfb_test.sh PROBE      (tests/probes/message_box_probe)
set -euo pipefail

# shellcheck source=tests/xvfb_test_lib.sh
source "$(dirname "$(realpath "$0")")/xvfb_test_lib.sh"

probe=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
question="Files were missing. Do you want to contunue Yes/No"

# Shows a box with the probe, does ACTION to it (yes, no, ok or escape) and
# checks the answer the program got.
answer_box() {
  local kind=$1 action=$2 expected=$3 out="$scratch/answer" pid box
  fail_context="$kind box, $action"
  "$probe" "$kind" "$question" > "$out" &
  pid=$!
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillery$' | head -n 1) || true
  if [ -z "$box" ]; then
    fail "the message box did not appear within 20 s"
    kill "$pid" 2>/dev/null || true
    wait_exit "$pid" 20 "the message box program to end" > /dev/null || true
    return
  fi
  sleep 0.3
  case $action in
    escape) focus_keys 10 "$box" key Escape ;;
    *) message_box_click "$box" "$action" ;;
  esac
  if ! timeout 20 tail --pid="$pid" -f /dev/null; then
    fail "the box did not go away within 20 s of the click"
    kill "$pid" 2>/dev/null || true
  fi
  wait_exit "$pid" 20 "the message box program to end" > /dev/null || true
  local got
  got=$(cat "$out")
  [ "$got" = "$expected" ] || fail "the program got \"$got\", expected \"$expected\""
}

answer_box yesno yes Yes
answer_box yesno no No
answer_box yesno escape No
answer_box ok ok Ok
fail_context=
finish "message boxes: Yes, No and OK give their own answers"
