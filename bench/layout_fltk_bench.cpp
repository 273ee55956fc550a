// The long document of layout_bench laid out and painted with the screen's
// fonts (FLTK over Xft).  Needs a display: run under Xvfb,
//   xvfb-run -a build/bench/layout_fltk_bench
#include <benchmark/benchmark.h>

#include "bench/layout_document.h"
#include "platform/fltk/canvas_fltk.h"

// X's headers define names (None) that the engine's headers use.
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace quillery::bench {
namespace {

void BM_LayoutFltk(benchmark::State& state) {
    fl_open_display();
    platform::FltkMeasurer measurer;
    GreyPictureHost host;
    TSectionList root(host);
    BuildLayoutDocument(root, static_cast<int>(state.range(0)));
    int width = 800;
    for (auto _ : state) {
        int maxWidth = 0;
        int cursor = 0;
        benchmark::DoNotOptimize(root.LayoutDocument(measurer, 0, width, maxWidth, cursor));
        width = width == 800 ? 640 : 800;
    }
    state.SetComplexityN(state.range(0));
}

void BM_PaintScreenFltk(benchmark::State& state) {
    fl_open_display();
    platform::FltkMeasurer measurer;
    GreyPictureHost host;
    TSectionList root(host);
    root.SetBackground(0xFFFFFF);
    BuildLayoutDocument(root, static_cast<int>(state.range(0)));
    int maxWidth = 0;
    int cursor = 0;
    const int height = root.LayoutDocument(measurer, 0, 800, maxWidth, cursor);
    root.SetYOffset(height / 2);
    Fl_Offscreen screen = fl_create_offscreen(800, 600);
    for (auto _ : state) {
        fl_begin_offscreen(screen);
        {
            platform::FltkCanvas canvas(measurer);
            canvas.FillRect(platform::Rect{0, 0, 800, 600}, root.Background);
            root.PaintDocument(canvas, platform::Rect{0, 0, 800, 600}, 800, 0, 0);
        }
        fl_end_offscreen();
        XSync(fl_display, False);
    }
    fl_delete_offscreen(screen);
}

BENCHMARK(BM_LayoutFltk)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PaintScreenFltk)->Arg(20000)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillery::bench
