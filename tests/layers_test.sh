#!/usr/bin/env bash
# The layer check: the source tree keeps its layers, and the check itself
# still finds each kind of fault in a small tree that breaks them
# (fixtures/layers/, its findings in expected.txt).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=${1:?usage: layers_test.sh SOURCE_ROOT}
status=0

if ! "$here/layers_check.sh" "$source_root"; then
  echo "FAIL: the source tree breaks its layers (above)"
  status=1
fi

fixture="$here/fixtures/layers"
found=$("$here/layers_check.sh" "$fixture")
if [ $? -ne 1 ]; then
  echo "FAIL: the check passed a tree that breaks the layers"
  status=1
fi
if ! diff -u "$fixture/expected.txt" <(printf '%s\n' "$found"); then
  echo "FAIL: the check's findings on the broken tree differ from expected.txt"
  status=1
fi

[ $status -eq 0 ] && echo "PASS: layers kept, and every kind of break is found"
exit $status
