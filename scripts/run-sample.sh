#!/usr/bin/env bash
# Builds Leafview, Bindery and QUILLBIN.EXE, packs the bundled sample book
# into build/SampleBook.exe and opens it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build
exec build/SampleBook.exe
