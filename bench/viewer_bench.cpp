// The viewer control's text operations and scrolling on the 5 MB page of
// make_big_page.py (with one word only its last paragraph holds), laid out
// 800 px wide with real fonts:
//
//   BM_FindNearEnd       FindText of the last paragraph's word from the top
//                        (target: under 50 ms)
//   BM_SelectAllLength   SelectAllText and SelTextLength (under 100 ms)
//   BM_Copy30000         copying a 30,000-character selection (under 100 ms)
//   BM_ScrollScreenful   Page Down and painting the new screenful off
//                        screen (under 2 ms)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "controls/html_viewer.h"
#include "platform/core/canvas_offscreen.h"
#include "shared/wmiscio.h"

namespace quillery::bench {
namespace {

class DiscardingClipboard : public platform::Clipboard {
public:
    void CopyText(const std::string& utf8) override { benchmark::DoNotOptimize(utf8.size()); }
};

class ClipboardHost : public DocumentHost {
public:
    platform::Clipboard* Clipboard() override { return &clipboard_; }

private:
    DiscardingClipboard clipboard_;
};

// The page, made once, and a viewer showing it.
struct BigPage {
    BigPage() {
        const std::string make = "mkdir -p '" + folder + "' && python3 '" QUILLERY_SOURCE_DIR
                                 "/bench/make_big_page.py' '" + folder + "' 5";
        if (std::system(make.c_str()) != 0) throw std::runtime_error("cannot make the page");
        const std::string page = folder + "/big.html";
        std::string html;
        {
            std::ifstream in(page, std::ios::binary);
            html.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::size_t end = UpperAscii(html).rfind("</BODY>");
        html.insert(end == std::string::npos ? html.size() : end, "<P>Last words: zebrafinch.</P>\n");
        std::ofstream(page, std::ios::binary) << html;
        viewer.SetSize(800, 600);
        viewer.ShowHtmlFile(folder + "/big.html");
    }
    ~BigPage() { std::filesystem::remove_all(folder); }

    const std::string folder = GetTempFolder() + "quillery-viewer-bench";
    ClipboardHost host;
    // The screen the viewer measures with and paints on.
    platform::OffscreenCanvas screen{800, 600, 0xFFFFFF, platform::TextRendering::RealFonts};
    THTMLViewer viewer{host, screen.Measurer()};
};

BigPage& Page() {
    static BigPage page;
    return page;
}

void BM_FindNearEnd(benchmark::State& state) {
    THTMLViewer& viewer = Page().viewer;
    for (auto _ : state) {
        viewer.SetCaretPos(0);
        if (!viewer.FindText("zebrafinch", true)) state.SkipWithError("not found");
    }
}

void BM_SelectAllLength(benchmark::State& state) {
    THTMLViewer& viewer = Page().viewer;
    for (auto _ : state) {
        viewer.SelectAllText();
        benchmark::DoNotOptimize(viewer.SelTextLength());
    }
}

void BM_Copy30000(benchmark::State& state) {
    THTMLViewer& viewer = Page().viewer;
    TSectionList& document = viewer.Core().Document();
    viewer.SelectAllText();
    document.SelStart = document.SelEnd / 2;
    document.SelEnd = document.SelStart + 30000;
    for (auto _ : state) viewer.CopySelection();
}

void BM_ScrollScreenful(benchmark::State& state) {
    THTMLViewer& viewer = Page().viewer;
    platform::Canvas& canvas = Page().screen;
    viewer.SetVScrollPos(viewer.DocumentHeight() / 2);
    const platform::Rect panel = viewer.Bars().panel;
    for (auto _ : state) {
        if (!viewer.Key(ViewerKey::PageDown)) viewer.SetVScrollPos(viewer.DocumentHeight() / 2);
        viewer.Paint(canvas, platform::Rect{0, 0, panel.width, panel.height});
    }
}

BENCHMARK(BM_FindNearEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollScreenful)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillery::bench
