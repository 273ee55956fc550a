/*
 * Draws, prints or dumps the text of a page with no window on screen. For a plain page, each entry
 * point loads the file into the HeadlessPage's ViewerCore, lays it out against the font measurer
 * of a 1 x 1 off-screen canvas, and then paints, prints or writes text from that one layout. A
 * frame set instead gets a HeadlessFrames, a windowless TFrameViewer at a given size. That viewer
 * is either painted whole into one canvas or walked frame by frame for text.
 */
#include "viewer/page_render.h"

#include <algorithm>
#include <iostream>

#include "controls/frame_render.h"
#include "controls/print_pages.h"
#include "platform/core/canvas_offscreen.h"
#include "platform/core/codecs/png_writer.h"
#include "platform/fltk/printer_fltk.h"
#include "viewer/display_guard.h"

namespace quillery::viewer {

namespace {

// Rows painted at a time: a band of about 16 MB whatever the width.
constexpr int kBandPixels = 4 * 1024 * 1024;

}  // namespace

bool RenderPage(HeadlessPage& headless, const std::string& page, const std::string& output, int width) {
    ViewerCore& core = headless.core;
    core.LoadFile(page);
    const platform::Color background = core.Document().Background;
    // The canvas paints nothing; it only lends its real-font measurer, so the layout measures text
    // as the painting canvas later will.
    platform::OffscreenCanvas measuring(1, 1, background, platform::TextRendering::RealFonts);
    core.Layout(measuring.Measurer(), width);
    // The picture is at least the asked width even when the page is narrower, and at least one row
    // tall so an empty page still gives a PNG. For example, width 800 with a page laid out 1200
    // wide gives 1200.
    const int fullWidth = std::max(width, core.DocumentWidth());
    const int fullHeight = std::max(1, core.DocumentHeight());
    const int pictureWidth = std::min(fullWidth, platform::kMaxImageSide);
    const int pictureHeight = std::min(fullHeight, kMaxRenderHeight);
    // A clipped picture is still written; the message on stderr is the only sign that part of the
    // page is missing.
    if (pictureWidth < fullWidth || pictureHeight < fullHeight) {
        std::cerr << "leafview: " << page << " lays out " << fullWidth << " x " << fullHeight
                  << " pixels; the picture shows its top-left " << pictureWidth << " x " << pictureHeight << '\n';
    }
    platform::PngRowWriter png(output, pictureWidth, pictureHeight);
    // The page is painted band by band, each scrolled to the band's top, as
    // the window paints what is scrolled into view; only one band is ever in
    // memory.  The canvas's fonts measure as the layout's did: no second
    // layout.
    const int bandHeight = std::clamp(kBandPixels / pictureWidth, 1, pictureHeight);
    // The band height is kBandPixels divided by the width, kept between 1 and the picture's
    // height. For example, 1024 pixels wide gives 4096 rows per band, and a 300-row page gives one
    // band of 300 rows.
    platform::OffscreenCanvas band(pictureWidth, bandHeight, background, platform::TextRendering::RealFonts);
    // Once the writer reports an error the loop stops early. The last band may be short: a
    // 10000-row picture with 4096-row bands has tops 0, 4096 and 8192, and the last one writes
    // 1808 rows.
    for (int top = 0; top < pictureHeight && png.Ok(); top += bandHeight) {
        // Scrolling the core to the band's top lets each pass paint at the canvas's origin, the
        // same rectangle every time.
        core.SetPosition(top);
        core.Paint(band, platform::Rect{0, 0, pictureWidth, bandHeight}, width);
        png.WriteRows(band.Image(), std::min(bandHeight, pictureHeight - top));
    }
    // Leaves the core scrolled back to the page's top after the bands.
    core.SetPosition(0);
    // Success is decided only by Finish; the loop's stop on a failed write prints nothing of its
    // own.
    if (!png.Finish()) {
        std::cerr << "leafview: cannot write " << output << '\n';
        return false;
    }
    return true;
}

bool PrintPageToFile(HeadlessPage& headless, const std::string& page, const std::string& output, int from, int to) {
    // The display is checked before the page is loaded, so a missing display costs no reading.
    if (!TryOpenDisplay()) {
        std::cerr << "leafview: printing measures text on the display, and no display could be opened"
                     " (run it under xvfb-run when there is none)\n";
        return false;
    }
    ViewerCore& core = headless.core;
    core.LoadFile(page);
    platform::FltkPrinter printer(output);
    PrintSettings settings;
    settings.title = core.PageInfo().Title;
    // PrintDocument returns the number of the last page the document prints on. For example, from
    // 5 on a 3-page document gives 3, which is below 5, so the message says "has no page 5 (it
    // prints on 3 pages)".
    const int lastPage = PrintDocument(core.Document(), printer, from, to, settings);
    if (lastPage < from) {
        std::cerr << "leafview: " << page << " has no page " << from << " (it prints on " << lastPage
                  << (lastPage == 1 ? " page)\n" : " pages)\n");
        return false;
    }
    return true;
}

void WritePageText(HeadlessPage& headless, const std::string& page, int width, std::ostream& out) {
    ViewerCore& core = headless.core;
    core.LoadFile(page);
    platform::OffscreenCanvas measuring(1, 1, core.Document().Background, platform::TextRendering::RealFonts);
    // Lays the page out at `width` with the measurer and writes the terminal form of its text
    // straight to `out`.
    core.WriteText(measuring.Measurer(), width, TextForm::Terminal, out);
}

// The source names only the file, so the test reads the frame set from that file.
bool IsFrameSetPage(const std::string& page) {
    FrameSetSource source;
    source.fileName = page;
    return IsFrameSetSource(source);
}

namespace {

// A frame viewer with no window, measuring with real fonts.
struct HeadlessFrames {
    // The members are built in the order they are declared: the measurer exists before the toolkit
    // takes it, and the toolkit exists before the viewer takes it. The white background is never
    // seen, since this canvas only measures.
    platform::OffscreenCanvas measuring{1, 1, 0xFFFFFF, platform::TextRendering::RealFonts};
    HeadlessFrameToolkit toolkit{measuring.Measurer()};
    TFrameViewer viewer{toolkit};

    // Images are turned on and the size is set before OpenFile, so the frame set opens at this
    // window size.
    HeadlessFrames(const std::string& page, int width, int height) {
        viewer.SetViewImages(true);
        viewer.SetSize(width, height);
        viewer.OpenFile(page);
    }
};

}  // namespace

bool RenderFrameSet(const std::string& page, const std::string& output, int width, int height) {
    const auto frames = std::make_unique<HeadlessFrames>(page, width, height);
    // One canvas of exactly width x height, cleared to the frame viewer's default background,
    // receives every frame.
    platform::OffscreenCanvas picture(width, height, frames->viewer.DefBackground(),
                                      platform::TextRendering::RealFonts);
    PaintFrames(frames->viewer, picture, platform::TextRendering::RealFonts);
    // Unlike RenderPage, the whole picture is held in memory and saved at once.
    if (!picture.SavePng(output)) {
        std::cerr << "leafview: cannot write " << output << '\n';
        return false;
    }
    return true;
}

std::string FrameSetText(const std::string& page, int width, int height) {
    const auto frames = std::make_unique<HeadlessFrames>(page, width, height);
    std::string text;
    // Frames are visited in the current set's order; a frame holding a nested set writes no
    // heading of its own here.
    for (const TFrame* frame : frames->viewer.CurrentSet().Frames()) {
        if (frame->NestedSet() != nullptr) continue;
        text += "== frame " + (frame->FrameName().empty() ? std::string("-") : frame->FrameName()) + ": " +
                frame->Source() + "\n";
        // A frame without a viewer keeps only its heading line; any other frame's text is laid out
        // at that frame's client width.
        if (THTMLViewer* viewer = frame->Viewer())
            text += viewer->Core().Text(frames->measuring.Measurer(), frame->ClientRect().width, TextForm::Terminal);
    }
    return text;
}

}  // namespace quillery::viewer
