// Search All Pages as the dialog runs it, from the first click to "No more
// files to search": the same SearchWalk over the folder named by
// QUILLERY_BENCH_SEARCH_ROOT, for QUILLERY_BENCH_SEARCH_TEXT (default
// "marmalade").  Opening and laying out the found pages is not timed.
// bench/search_vs_grep.sh makes the folders and compares with grep -ril.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "viewer/search/search_walk.h"

namespace {

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

void BM_SearchAllPages(benchmark::State& state) {
    const std::string root = Setting("QUILLERY_BENCH_SEARCH_ROOT", "");
    const std::string text = Setting("QUILLERY_BENCH_SEARCH_TEXT", "marmalade");
    if (root.empty()) {
        state.SkipWithError("set QUILLERY_BENCH_SEARCH_ROOT to a folder of pages");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        quillery::SearchWalk walk(root, "");
        found = 0;
        while (walk.NextHolding(text) != nullptr) ++found;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_SearchAllPages)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
