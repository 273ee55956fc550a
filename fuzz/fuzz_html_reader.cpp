// Reads arbitrary bytes as a page and uses the document the way the viewer
// does: lays it out wide and narrow, paints part of it, copies it all,
// searches it, asks for cursor places, links and pictures under points
// (inside table cells too) and where cursor positions stand, and prints it
// in pages (whole, and a range in the middle).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "controls/print_pages.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/text_dump.h"
#include "engine/readhtml/readhtml.h"
#include "engine/readhtml/errors.h"
#include "platform/core/canvas_test_canvas.h"

namespace {

using namespace quillery;

// Pictures named "WxH" (each side at most 64) exist; other names are missing.
// Pictures named "WxH" exist (small), as a viewer's bitmap request gives them.
class SmallPictureHost : public DocumentHost {
public:
    ImageRequestKind AnsweredRequests() const override { return ImageRequestKind::Bitmap; }
    BitmapReply RequestBitmap(const std::string& name) override;
};

BitmapReply SmallPictureHost::RequestBitmap(const std::string& name) {
    BitmapReply reply;
    int width = 0;
    int height = 0;
    if (std::sscanf(name.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 64 &&
        height <= 64) {
        reply.bitmap = platform::RgbaImage(width, height);
    }
    return reply;
}

// A printer whose pages are drawn on a test canvas and forgotten.
class ScratchPrinter : public platform::Printer {
protected:
    void StartJob(const std::string&) override {}
    void StartPage() override { canvas_.Clear(); }
    void EndPage() override {}
    void EndJob() override {}
    void AbortJob() override {}
    platform::PrinterPage Geometry() override { return platform::PrinterPage{500, 400, 96, 96, 0, 0, 0, 0}; }
    platform::Canvas& CurrentCanvas() override { return canvas_; }

private:
    platform::TestCanvas canvas_{true};
};

void UseDocument(TSectionList& root, platform::TestCanvas& canvas) {
    platform::TextMeasurer& measurer = canvas.Measurer();
    int maxWidth = 0;
    int cursor = 0;
    root.LayoutDocument(measurer, 0, 50, maxWidth, cursor);
    cursor = 0;
    const int height = root.LayoutDocument(measurer, 0, 600, maxWidth, cursor);
    const int middle = height / 2;
    root.PaintDocument(canvas, platform::Rect{0, middle - 100, 600, 200}, 600, 0, 0);
    canvas.Clear();
    (void)DocumentText(root, measurer, 600);
    const int found = root.FindText(0, U"the", false);
    for (const int y : {0, middle, height - 1, height + 10}) {
        for (const int x : {5, 300, 590}) {
            CaretPlace caret;
            const int place = root.CursorAt(measurer, x, y, caret);
            TFormControlObj* control = nullptr;
            std::unique_ptr<TUrlTarget> url;
            (void)root.UrlAt(measurer, x, y, control, url);
            TImageObj* image = nullptr;
            int insideX = 0;
            int insideY = 0;
            (void)root.ObjectAt(x, y, image, insideX, insideY);
            int atX = 0;
            int atY = 0;
            for (const int at : {place, found, cursor / 2}) {
                (void)root.CursorToXY(measurer, at, atX, atY);
                char32_t ch = 0;
                CursorObject object;
                (void)root.CharAt(at, ch, object);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    SmallPictureHost host;
    TSectionList root(host);
    TNameList names;
    try {
        ReadHtmlBuffer(root, names, page);
    } catch (const EParseError&) {
        // The document keeps what was read before the open comment.
    }
    platform::TestCanvas canvas;
    UseDocument(root, canvas);

    ScratchPrinter printer;
    (void)PrintDocument(root, printer, 1, 9999, PrintSettings{});
    (void)PrintDocument(root, printer, 2, 3, PrintSettings{});
    return 0;
}
