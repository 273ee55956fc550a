// Shows arbitrary bytes as a page in the viewer control and uses it as a
// reader would: resizes it narrow and wide, scrolls with every key, jumps to
// anchors, points at and clicks places (links are expanded but not
// followed), finds, selects all and copies, and paints a screenful.  META
// refresh contents are parsed along the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/html_viewer.h"
#include "engine/readhtml/errors.h"
#include "platform/core/canvas_test_canvas.h"

namespace {

using namespace quillery;

class DiscardingClipboard : public platform::Clipboard {
public:
    void CopyText(const std::string&) override {}
};

class ClipboardHost : public DocumentHost {
public:
    platform::Clipboard* Clipboard() override { return &clipboard_; }

private:
    DiscardingClipboard clipboard_;
};

void UseViewer(THTMLViewer& viewer, platform::TestCanvas& canvas) {
    viewer.SetSize(60, 40);
    viewer.SetSize(500, 300);
    for (const ViewerKey key : {ViewerKey::PageDown, ViewerKey::LineDown, ViewerKey::End, ViewerKey::Right,
                                ViewerKey::LineUp, ViewerKey::PageUp, ViewerKey::Left, ViewerKey::Home})
        viewer.Key(key);
    for (const char* anchor : {"#a", "top", ""}) viewer.JumpToAnchor(anchor);
    for (const int y : {1, 50, 150, 290}) {
        for (const int x : {12, 100, 400}) {
            viewer.MouseMove(x, y, false);
            viewer.MouseDown(MouseButton::Left, x, y);
            viewer.MouseMove(x + 30, y + 20, true);
            viewer.MouseUp(MouseButton::Left, x, y);
            viewer.MouseUp(MouseButton::Right, x, y);
            viewer.SelectWordAt(x, y);
        }
    }
    viewer.SetCaretPos(0);
    while (viewer.FindText("e", false)) {
        if (viewer.CaretPos() > 2000) break;
    }
    viewer.SelectAllText();
    (void)viewer.SelTextLength();
    viewer.CopySelection();
    viewer.RestorePosition(viewer.PositionCode());
    viewer.Paint(canvas, platform::Rect{0, 0, 500, 300});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    ClipboardHost host;
    platform::TestCanvas canvas;
    THTMLViewer viewer(host, canvas.Measurer());
    viewer.SetServerRoot("/book");
    viewer.OnMetaRefresh = [](int, const std::string&) {};
    viewer.OnHotSpotClick = [&viewer](const std::string& url, bool& handled) {
        (void)viewer.ExpandReference(url);
        handled = true;
    };
    try {
        viewer.ShowHtmlBuffer(page);
    } catch (const EParseError&) {
        // The document keeps what was read before the open comment.
    }
    UseViewer(viewer, canvas);
    return 0;
}
