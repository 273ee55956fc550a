#!/usr/bin/env bash
# Where a large page's memory goes: the peak resident size of
# `leafview --dump-text` on the page make_big_page.py writes, and heaptrack's
# breakdown of the heap at its peak by the engine function that allocated
# it (the innermost one on the allocation's stack).
#
#   bench/page_memory.sh [BUILD_DIR=./build]
#
# Environment: MEGABYTES (5), TOP (12 rows).  Uses heaptrack and
# heaptrack_print; the page is made in a scratch folder and removed at the
# end.
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools heaptrack heaptrack_print

make_big_page page-memory

peak_kb=$(/usr/bin/time -f %M "$build/leafview" --dump-text "$page" 2>&1 > /dev/null | tail -n 1)
heaptrack -o "$scratch/heap" "$build/leafview" --dump-text "$page" > /dev/null 2>&1
heaptrack_print -f "$scratch/heap.zst" --print-flamegraph "$scratch/stacks.txt" \
    --flamegraph-cost-type peak > /dev/null 2>&1

python3 - "$scratch/stacks.txt" "$peak_kb" "$(stat -c %s "$page")" "${TOP:-12}" <<'PY'
import collections, sys
stacks, peak_kb, size, top = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
by_site = collections.Counter()
for line in open(stacks):
    stack, _, cost = line.rstrip().rpartition(" ")
    ours = [frame.split(" (")[0] for frame in stack.split(";") if "quillery" in frame]
    site = ours[-1] if ours else "(outside the engine)"
    by_site[site.replace("quillery::", "")[:90]] += int(cost)
heap = sum(by_site.values())
print(f"peak resident {peak_kb / 1024:.1f} MiB for a {size / 1048576:.1f} MiB page ({peak_kb * 1024 / size:.1f}x); "
      f"heap at its peak {heap / 1048576:.1f} MiB:")
for site, cost in by_site.most_common(top):
    print(f"  {cost / 1048576:6.2f} MiB  {site}")
PY
