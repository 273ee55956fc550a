# Sourced by the benchmarks that work on the generated big page.  Expects
# $here (the bench folder).

# require_tools TOOL...: ends the benchmark when a tool is missing.
require_tools() {
    local tool
    for tool; do
        command -v "$tool" > /dev/null || { echo "missing tool: $tool (scripts/setup.sh installs it)" >&2; exit 2; }
    done
}

# make_big_page NAME: makes a scratch folder (removed at exit) holding the
# page of make_big_page.py (MEGABYTES, default 5); sets $scratch and $page.
make_big_page() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillery-$1-XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    python3 "$here/make_big_page.py" "$scratch" "${MEGABYTES:-5}"
    page="$scratch/big.html"
}
