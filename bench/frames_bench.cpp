// The frame viewer on the sample book's tips, laid out in a three-frame set
// (contents, a tip, another tip) 1000 x 700 with real fonts, headless:
//
//   BM_OpenThreeFramesToFirstPaint  opening the set and painting every
//                                   frame's first screenful off screen
//   BM_FollowLinkIntoAnotherFrame   a contents link shown in the tip frame
//                                   (its page read, laid out and painted)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/frame_render.h"
#include "platform/core/canvas_offscreen.h"

namespace quillery::bench {
namespace {

// The absolute folder of the sample book's frame pages, ending in a slash so that a page's file
// name can be appended directly, as the frameset and the followed links do.
const std::string kFrames = QUILLERY_SOURCE_DIR "/assets/sample-book/frames/";

// Writes a frameset page with a 25% contents column and two tips sharing the rest. Its frame
// sources are absolute paths into kFrames, so the page works from the temporary folder. The folder
// and page are removed when the object is destroyed.
struct ThreeFrames {
    ThreeFrames() {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/three.html")
            << "<FRAMESET COLS=\"25%,*,*\"><FRAME NAME=contents SRC=\"" << kFrames
            << "contents.html\"><FRAME NAME=page SRC=\"" << kFrames << "tip1.html\"><FRAME NAME=other SRC=\""
            << kFrames << "tip2.html\"></FRAMESET>\n";
    }
    ~ThreeFrames() { std::filesystem::remove_all(folder); }
    std::string folder = std::filesystem::temp_directory_path().string() + "/quillery-frames-bench";
};

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

void BM_OpenThreeFramesToFirstPaint(benchmark::State& state) {
    const ThreeFrames files;
    // A 1 x 1 canvas used only for its text measurer; the frames are painted on the 1000 x 700
    // window canvas.
    platform::OffscreenCanvas measuring(1, 1, 0xFFFFFF, platform::TextRendering::RealFonts);
    platform::OffscreenCanvas window(kWidth, kHeight, 0xC0C0C0, platform::TextRendering::RealFonts);
    for (auto _ : state) {
        // The toolkit and viewer are built inside the loop, so each iteration opens the set from
        // nothing and their construction is timed.
        HeadlessFrameToolkit toolkit(measuring.Measurer());
        TFrameViewer viewer(toolkit);
        viewer.SetViewImages(true);
        viewer.SetSize(kWidth, kHeight);
        viewer.OpenFile(files.folder + "/three.html");
        PaintFrames(viewer, window, platform::TextRendering::RealFonts);
        benchmark::DoNotOptimize(window.Image().width);
    }
}
BENCHMARK(BM_OpenThreeFramesToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FollowLinkIntoAnotherFrame(benchmark::State& state) {
    const ThreeFrames files;
    platform::OffscreenCanvas measuring(1, 1, 0xFFFFFF, platform::TextRendering::RealFonts);
    HeadlessFrameToolkit toolkit(measuring.Measurer());
    TFrameViewer viewer(toolkit);
    viewer.SetViewImages(true);
    viewer.SetHistoryMaxCount(15);
    viewer.SetSize(kWidth, kHeight);
    viewer.OpenFile(files.folder + "/three.html");
    // The frame named "page" by the frameset's NAME attribute starts out showing tip1.html.
    TFrame& page = *viewer.CurrentSet().FindFrame("page");
    // Alternates between tip2 and tip3, so each iteration shows a page other than the one already
    // in the frame. The first iteration goes from tip1 to tip2.
    bool third = false;
    for (auto _ : state) {
        page.ShowFrameURL(kFrames + (third ? "tip3.html" : "tip2.html"), "", true);
        third = !third;
        const platform::Rect client = page.ClientRect();
        // A fresh canvas the size of the frame's client area is made in each iteration, so its
        // allocation is part of the timed work.
        platform::OffscreenCanvas frame(client.width, client.height, 0xFFFFFF, platform::TextRendering::RealFonts);
        page.Viewer()->Paint(frame, {0, 0, client.width, client.height});
        benchmark::DoNotOptimize(frame.Image().width);
    }
}
BENCHMARK(BM_FollowLinkIntoAnotherFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillery::bench
