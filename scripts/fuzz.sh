#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each one for
# the given number of seconds (default 60), starting from its seed corpus in
# fuzz/corpus/<target>/.  New inputs go to a scratch copy, never to the
# committed corpus.  A crash stops the script with the fuzzer's report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLERY_FUZZ=ON -DQUILLERY_TESTS=OFF -DQUILLERY_BENCH=OFF > /dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build build-fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  status=0
  TMPDIR="$work" "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/$target" "${seeds[@]}" > "$work/$target.log" 2>&1 || status=$?
  runs=$(grep -o "stat::number_of_executed_units: *[0-9]*" "$work/$target.log" | grep -o "[0-9]*$" || true)
  echo "fuzzed $target for ${seconds}s: ${runs:-no} runs"
  if [ "$status" -ne 0 ] || [ -z "$runs" ]; then
    tail -n 40 "$work/$target.log" >&2
    mkdir -p build-fuzz/artifacts
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* build-fuzz/artifacts/ 2>/dev/null || true
    echo "fuzz target $target failed; inputs kept in build-fuzz/artifacts/" >&2
    exit 1
  fi
done
