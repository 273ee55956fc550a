# Sourced by the whole-process benchmarks.  A reader opens books and pages a
# few seconds apart, not in a tight loop, and the two can differ (caches gone
# cold, memory the kernel must zero again), so every command is timed both
# ways: back to back, and with GAP seconds (default 3) of rest before each run.
#
#   timed_both OUT PREPARE HYPERFINE-ARGUMENTS...
#
# runs hyperfine twice over the same commands, with PREPARE (may be empty)
# before every run, and writes OUT-back.json and OUT-spaced.json.  RUNS sets
# the number of runs (default 5).

timed_both() {
    local out=$1 prepare=$2
    shift 2
    local runs=${runs:-${RUNS:-5}}
    local -a back=(--warmup 1 --runs "$runs" --export-json "$out-back.json")
    [[ -n $prepare ]] && back+=(--prepare "$prepare")
    hyperfine "${back[@]}" "$@"
    hyperfine --runs "$runs" --export-json "$out-spaced.json" \
        --prepare "sleep ${GAP:-3}${prepare:+; $prepare}" "$@"
}
