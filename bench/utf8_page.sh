#!/usr/bin/env bash
# A 5 MB page in UTF-8 with a fifth of its text beyond ASCII (Greek,
# Cyrillic, accented Latin, CJK, typographic punctuation) against the same
# page in ASCII, both through `leafview --dump-text`, and against
# `lynx -dump` of the UTF-8 page, as whole-process ratios (targets: at most
# 1.1 against the ASCII page, at most 1.0 against lynx), with peak memory.
# The ratios are of medians: on a shared machine one run in a few can take
# a third longer whatever it runs, and a mean of a few runs follows it.
#
#   bench/utf8_page.sh [BUILD_DIR=./build]
#
# Environment: RUNS (default 9), MEGABYTES (5), GAP (seconds of rest before
# each spaced run, default 3).
set -euo pipefail

build=$(cd "${1:-./build}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=${RUNS:-9}
[[ -x $build/leafview ]] || { echo "missing $build/leafview: build first" >&2; exit 2; }
source "$here/big_page.sh"
require_tools lynx

make_big_page utf8-bench
ascii=$page
mkdir "$scratch/utf8"
python3 "$here/make_big_page.py" "$scratch/utf8" "${MEGABYTES:-5}" --utf8
utf8="$scratch/utf8/big.html"

# The three commands take turns, run after run, back to back and then with
# GAP seconds of rest before each: a slow spell of a shared machine then
# falls on all three alike, where runs of one command after another would
# put it on one of them.
python3 - "$runs" "${GAP:-3}" "$build/leafview" "$ascii" "$utf8" > "$scratch/times" <<'PY'
import json, subprocess, sys, time
runs, gap = int(sys.argv[1]), float(sys.argv[2])
leafview, ascii, utf8 = sys.argv[3:6]
lynx = ["lynx", "-dump", "-assume_charset=utf-8", "-display_charset=utf-8", utf8]
commands = {"ascii": [leafview, "--dump-text", ascii], "utf8": [leafview, "--dump-text", utf8], "lynx": lynx}
def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000
times = {}
for mode, rest in (("back", 0), ("spaced", gap)):
    if mode == "back":
        for command in commands.values(): timed(command)  # warm-up
    times[mode] = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            time.sleep(rest)
            times[mode][name].append(timed(command))
json.dump(times, sys.stdout)
PY

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1; }
python3 - "$scratch/times" "$(peak_kb "$build/leafview" --dump-text "$ascii")" \
    "$(peak_kb "$build/leafview" --dump-text "$utf8")" \
    "$(peak_kb lynx -dump -assume_charset=utf-8 -display_charset=utf-8 "$utf8")" <<'PY'
import json, statistics, sys
times = json.load(open(sys.argv[1]))
for mode in ("back", "spaced"):
    r = {name: statistics.median(values) for name, values in times[mode].items()}
    print(f"{mode:>6} (medians): ASCII page {r['ascii']:.0f} ms   UTF-8 page {r['utf8']:.0f} ms   "
          f"lynx -dump {r['lynx']:.0f} ms   UTF-8 against ASCII {r['utf8'] / r['ascii']:.2f} (target 1.1), "
          f"against lynx {r['utf8'] / r['lynx']:.2f} (target 1.0)")
ascii, utf8, lynx = (int(v) / 1024 for v in sys.argv[2:5])
print(f"peak memory: ASCII page {ascii:.0f} MiB, UTF-8 page {utf8:.0f} MiB, lynx {lynx:.0f} MiB")
PY
