#!/usr/bin/env bash
# Builds an e-book from a folder with Info-ZIP instead of Bindery: the marker
# entry first (deflated at level 9, so its header carries the archive
# signature), then every file of the folder, appended to the leafview stub.
#   assemble-book.sh STUB SOURCE-FOLDER OUTPUT [LEAFSET.CFG]
# A LEAFSET.CFG given as fourth argument is packed at the archive's top.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 STUB SOURCE-FOLDER OUTPUT [LEAFSET.CFG]" >&2
  exit 2
fi
stub=$(realpath "$1")
source_dir=$(realpath "$2")
output=$(realpath -m "$3")
config=${4:+$(realpath "$4")}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1024 filler bytes and the two notice lines, with no line ends.
{
  head -c 1024 /dev/zero | tr '\0' '*'
  printf '%s' "This compiled HTML was created with Quillery Bindery. All rights reserved."
  printf '%s' "This is a compression file required by Quillery Bindery. All rights reserved."
} > "$work/0000AAAA.0AA"

(cd "$work" && zip -q -9 -X -D archive.zip 0000AAAA.0AA)
(cd "$source_dir" && zip -q -9 -X -D -r "$work/archive.zip" .)
if [ -n "$config" ]; then
  cp "$config" "$work/LEAFSET.CFG"
  (cd "$work" && zip -q -9 -X -D archive.zip LEAFSET.CFG)
fi

cat "$stub" "$work/archive.zip" > "$output.part"
chmod 755 "$output.part"
mv "$output.part" "$output"
