// Layout and paint of a long document (20,000 paragraphs, about 2 MB of
// text, at 1x, 2x and 4x that) with the test canvas's fixed metrics and
// with real fonts (FreeType, as pages rendered off screen use).
//
//   BM_Layout/N        a first layout of N paragraphs at 800 px
//   BM_Relayout/N      laying the laid-out document out again at another
//                      width (what a window resize costs)
//   BM_PaintScreen/N   painting one 800 x 600 screenful from the middle
//
// Layout must grow linearly with N; painting must not grow with N.
#include <benchmark/benchmark.h>

#include "bench/layout_document.h"
#include "bench/layout_timing.h"
#include "platform/core/canvas_freetype.h"
#include "platform/core/canvas_test_canvas.h"

namespace quillery::bench {
namespace {

template <typename Measurer>
void Layout(benchmark::State& state) {
    GreyPictureHost host;
    TimeFirstLayout<Measurer>(state, host,
                              [&](TSectionList& root) { BuildLayoutDocument(root, static_cast<int>(state.range(0))); });
}

template <typename Measurer>
void Relayout(benchmark::State& state) {
    GreyPictureHost host;
    TimeRelayout<Measurer>(state, host,
                           [&](TSectionList& root) { BuildLayoutDocument(root, static_cast<int>(state.range(0))); });
}

void PaintScreen(benchmark::State& state) {
    platform::TestCanvas canvas;
    GreyPictureHost host;
    TSectionList root(host);
    BuildLayoutDocument(root, static_cast<int>(state.range(0)));
    int maxWidth = 0;
    int cursor = 0;
    const int height = root.LayoutDocument(canvas.Measurer(), 0, 800, maxWidth, cursor);
    root.SetYOffset(height / 2);
    for (auto _ : state) {
        canvas.Clear();
        root.PaintDocument(canvas, platform::Rect{0, 0, 800, 600}, 800, 0, 0);
    }
    state.counters["calls"] = static_cast<double>(canvas.Lines().size());
}

void BM_Layout(benchmark::State& state) { Layout<platform::TestMeasurer>(state); }
void BM_LayoutRealFonts(benchmark::State& state) { Layout<platform::FreeTypeMeasurer>(state); }
void BM_Relayout(benchmark::State& state) { Relayout<platform::TestMeasurer>(state); }
void BM_RelayoutRealFonts(benchmark::State& state) { Relayout<platform::FreeTypeMeasurer>(state); }
void BM_PaintScreen(benchmark::State& state) { PaintScreen(state); }

BENCHMARK(BM_Layout)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LayoutRealFonts)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Relayout)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RelayoutRealFonts)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintScreen)->Arg(20000)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillery::bench
