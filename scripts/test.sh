#!/usr/bin/env bash
# Runs every test from a clean clone: installs what is needed, builds a test
# tree with AddressSanitizer and UndefinedBehaviorSanitizer, runs the fuzz
# targets briefly over their seed corpora (when clang is there), then every
# unit and integration test through ctest.  GUI tests start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLERY_SANITIZE=ON -DQUILLERY_BENCH=OFF
cmake --build build-test

if command -v clang++ > /dev/null; then
  scripts/fuzz.sh "${QUILLERY_FUZZ_SECONDS:-10}"
fi

ctest --test-dir build-test --output-on-failure -j 2
