#!/usr/bin/env bash
# The robot reader (tests/robot_reader.py) on a real manual nobody here
# wrote: Debian Reference, a big HTML manual with thousands of links, is
# compiled into a book by Bindery and walked in the real window.  Links out
# of the book go to a log in place of a browser; a box the viewer opens (a
# file the manual names but does not ship) is noted, not a failure.
#   scripts/robot-reader-manual.sh [MAX_PAGES [MAX_LINKS]]
# QUILLERY_BUILD_DIR names the build tree to use (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

max_pages=${1:-40}
max_links=${2:-800}
manual=/usr/share/debian-reference

scripts/setup.sh
if [ ! -f "$manual/index.en.html" ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends debian-reference-en
fi
build=${QUILLERY_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then cmake -S . -B "$build" -G Ninja; fi
cmake --build "$build" --target bindery quillbin

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/manual.ini" <<INI
[Window]
Caption=Debian Reference
Width=2
Height=2
Sizeable=1
[HTML]
First=index.en.html
[Compiler]
Source=$manual
Exe=$scratch/Manual.exe
Recurse=1
Encrypt=0
INI
(cd "$build" && ./bindery --compile "$scratch/manual.ini" --yes)
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
python3 tests/robot_reader.py "$scratch/Manual.exe" --allow-dialogs --max-pages "$max_pages" --max-links "$max_links"
