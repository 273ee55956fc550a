#!/usr/bin/env bash
# Checks the layers of the source tree: every product folder has a rule
# below and a README.md, and each of its files includes only what its rule
# allows.  FLTK headers (<FL/...>) and X11 headers are allowed only where a
# rule names FL.  Project includes are "folder/file.h"; an include passes
# when its folder, or its whole path, matches one of the rule's patterns
# (bash patterns: engine/* is every engine folder).  A file may always
# include its own folder.  Standard and other library headers are not
# checked.
#
# Usage: layers_check.sh SOURCE_ROOT    exit 0 when the tree keeps its layers
set -uo pipefail
export LC_ALL=C  # one sort order, whatever the caller's locale
root=${1:?usage: layers_check.sh SOURCE_ROOT}
cd "$root" || exit 2

# folder | what its files may include, lowest layers last
rules=(
  "shared|build_options.h"
  "platform/core|platform/core/codecs shared"
  "platform/core/codecs|platform/core shared"
  "platform/fltk|platform/core platform/core/codecs shared FL"
  "engine/latin1|"
  "engine/gif|platform/core shared"
  "engine/htmlun2|engine/latin1 platform/core shared"
  "engine/htmlgif|engine/gif engine/image_cache platform/core shared"
  "engine/image_cache|engine/htmlgif platform/core platform/core/codecs shared"
  "engine/htmlsubs|engine/htmlgif engine/htmlun2 engine/image_cache engine/latin1 engine/readhtml/colors.h platform/core shared"
  "engine/htmlsbs1|engine/htmlsubs engine/htmlun2 engine/latin1 engine/readhtml/colors.h platform/core shared"
  "engine/readhtml|engine/htmlsbs1 engine/htmlsubs engine/htmlun2 engine/latin1 engine/htmlgif engine/image_cache platform/core shared"
  "controls|engine/* platform/core shared"
  "controls/fltk|controls engine/* platform/core platform/fltk shared FL"
  "viewer|viewer/sfx viewer/search controls controls/fltk engine/* platform/core platform/core/codecs platform/fltk shared FL"
  "viewer/sfx|shared"
  "viewer/search|shared"
  "tool|tool/settings tool/compile platform/core platform/fltk shared FL"
  "tool/settings|shared build_options.h"
  "tool/compile|tool/settings platform/core shared"
  "stub|shared"
  "demo|engine/* platform/core shared"
)
product_roots=(shared platform engine controls viewer tool stub demo)

declare -A allowed
for rule in "${rules[@]}"; do allowed[${rule%%|*}]=${rule#*|}; done

failures=0
fail() { echo "layers: $*"; failures=$((failures + 1)); }

has_sources() { compgen -G "$1/*.cpp" > /dev/null || compgen -G "$1/*.h" > /dev/null; }
while IFS= read -r folder; do
  [ -d "$folder" ] && has_sources "$folder" && [ ! -f "$folder/README.md" ] && fail "$folder has no README.md"
done < <(printf '%s\n' "${!allowed[@]}" | sort)

include_allowed() {  # folder, included path
  local folder=$1 path=$2 dir pattern
  dir=${path%/*}
  [ "$dir" = "$folder" ] && return 0
  for pattern in ${allowed[$folder]}; do
    # shellcheck disable=SC2053  # the rule's patterns are globs on purpose
    [[ $dir == $pattern || $path == $pattern ]] && return 0
  done
  return 1
}

while IFS= read -r -d '' file; do
  folder=${file%/*}
  if [ -z "${allowed[$folder]+set}" ]; then
    fail "$folder (holding $file) has no layer rule: add one to tests/layers_check.sh and a README.md"
    continue
  fi
  while IFS= read -r line; do
    number=${line%%:*}
    include=${line#*:}
    if [[ $include =~ ^#[[:space:]]*include[[:space:]]*\<((FL|X11)/[^>]*)\> ]]; then
      # X11's headers go with FLTK's: allowed where FL is.
      include_allowed "$folder" "${BASH_REMATCH[1]/#X11\//FL/}" ||
        fail "$file:$number includes <${BASH_REMATCH[1]}>: toolkit headers belong in the FLTK libraries"
    elif [[ $include =~ ^#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      path=${BASH_REMATCH[1]}
      case $path in */*) ;; *) [ "$path" = build_options.h ] || continue ;; esac
      include_allowed "$folder" "$path" || fail "$file:$number includes \"$path\", against the layer order"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" | sed 's/^\([0-9]*\):[[:space:]]*/\1:/')
done < <(find "${product_roots[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print0 2>/dev/null | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "layers: $failures problem(s)"
  exit 1
fi
echo "layers: every folder keeps its layer"
