#pragma once
// The two ways the layout benchmarks time a document: a first layout of a
// freshly built one (building and freeing it not timed), and laying a
// laid-out one out again at another width, as a window resize does.
// `build(root)` fills an empty document root; the range argument is the
// benchmark's N for its complexity.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/htmlsubs/document_host.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery::bench {

template <typename Measurer, typename Build>
void TimeFirstLayout(benchmark::State& state, DocumentHost& host, Build&& build) {
    Measurer measurer;
    for (auto _ : state) {
        state.PauseTiming();
        auto root = std::make_unique<TSectionList>(host);
        build(*root);
        state.ResumeTiming();
        int maxWidth = 0;
        int cursor = 0;
        benchmark::DoNotOptimize(root->LayoutDocument(measurer, 0, 800, maxWidth, cursor));
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

template <typename Measurer, typename Build>
void TimeRelayout(benchmark::State& state, DocumentHost& host, Build&& build) {
    Measurer measurer;
    TSectionList root(host);
    build(root);
    int maxWidth = 0;
    int cursor = 0;
    root.LayoutDocument(measurer, 0, 800, maxWidth, cursor);
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 640 : 800;
        cursor = 0;
        benchmark::DoNotOptimize(root.LayoutDocument(measurer, 0, width, maxWidth, cursor));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace quillery::bench
