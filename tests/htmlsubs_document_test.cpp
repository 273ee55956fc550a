// The document root's own duties: a section that cannot be laid out is
// reported and removed, controls that scroll out of view are hidden (or
// moved off the panel when they hold the focus), the print copy paints
// what the original paints, and new defaults reach every font run.
#include <gtest/gtest.h>

#include "engine/htmlsubs/section_list.h"
#include "shared/errors.h"
#include "support/model_doc.h"

namespace quillery {
namespace {

using testing::ModelDoc;

class TooManyColumns : public TSectionBase {
public:
    int Layout(platform::TextMeasurer&, int, IndentManager&, int&, int&) override {
        throw EProcessError("Table has too many columns");
    }
};

TEST(DocumentRoot, SectionFailingLayoutIsReportedAndRemoved) {
    ModelDoc doc;
    doc.Text("before");
    doc.Add(std::make_unique<TooManyColumns>());
    doc.Paragraph();
    doc.Text("after");
    const std::string dump = doc.Layout(300);
    EXPECT_EQ(doc.host.errors, std::vector<std::string>{"Table has too many columns"});
    EXPECT_EQ(doc.root.Count(), 2u);
    EXPECT_EQ(dump,
              "TSection y=0 flow=18 paint=18 cursors=0+6\n"
              "  line y=0 x=0 w=48 h=0+18+0 d=4 'before'\n"
              "TSection y=18 flow=18 paint=18 cursors=6+5\n"
              "  line y=0 x=0 w=40 h=0+18+0 d=4 'after'\n");
}

class RecordingControl : public TFormControlObj {
public:
    int Width() const override { return 40; }
    int Height() const override { return 20; }
    bool HasWindow() const override { return true; }  // placed as a window is
    void Place(int x, int y) override {
        visible = true;
        placedX = x;
        placedY = y;
    }
    void Hide() override { visible = false; }
    void PaintPrinted(platform::Canvas& canvas, int x, int y) override {
        canvas.FrameRect(platform::Rect{x, y, Width(), Height()}, 0);
    }
    bool visible = false;
    int placedX = 0;
    int placedY = 0;
};

TEST(DocumentRoot, ControlsScrolledOutOfViewAreHiddenUnlessFocused) {
    ModelDoc doc;
    auto first = std::make_unique<RecordingControl>();
    auto second = std::make_unique<RecordingControl>();
    RecordingControl* top = first.get();
    RecordingControl* focused = second.get();
    doc.Text("name ");
    doc.Open().AddFormControl(std::move(first));
    doc.root.ControlList.push_back(top);
    for (int i = 0; i < 20; ++i) {
        doc.Paragraph();
        doc.Text("filler");
    }
    doc.Paragraph();
    doc.Open().AddFormControl(std::move(second));
    doc.root.ControlList.push_back(focused);
    doc.host.focusedControl = [&]() -> TFormControlObj* { return focused; };
    doc.Layout(300);
    doc.canvas.Clear();
    doc.root.PaintDocument(doc.canvas, platform::Rect{0, 0, 300, 100}, 300, 0, 0);
    EXPECT_TRUE(top->visible);
    // After 40 px of text; the line makes 2 px of room above its 18 px so
    // that the control's bottom sits on the descent line at y 20.
    EXPECT_EQ(top->placedX, 40);
    EXPECT_EQ(top->placedY, 0);
    // The focused control lies below the window: moved off the panel.
    EXPECT_TRUE(focused->visible);
    EXPECT_EQ(focused->placedX, -4000);
    // While the focus is in the page, a control scrolled out goes off the
    // panel too, still shown, so that the keyboard reaches it.
    doc.root.SetYOffset(200);
    doc.root.PaintDocument(doc.canvas, platform::Rect{0, 0, 300, 100}, 300, 0, 0);
    EXPECT_TRUE(top->visible);
    EXPECT_EQ(top->placedX, -4000);
    doc.host.focusedControl = nullptr;
    doc.root.SetYOffset(190);
    doc.root.PaintDocument(doc.canvas, platform::Rect{0, 0, 300, 100}, 300, 0, 0);
    EXPECT_FALSE(top->visible);
}

TEST(DocumentRoot, PrintCopyPaintsWhatTheOriginalPaints) {
    ModelDoc doc;
    doc.Text("some ");
    doc.Bold(true);
    doc.Text("bold");
    doc.Image(testing::Attributes({{SrcSy, "20x10"}, {AlignSy, "left"}}));
    doc.Layout(300);
    const std::string original = doc.Paint(300);
    TSectionList copy(doc.root);
    copy.Printing = true;
    int maxWidth = 0;
    int cursor = 0;
    copy.LayoutDocument(doc.canvas.Measurer(), 0, 300, maxWidth, cursor);
    EXPECT_FALSE(copy.AnimationTimer().Enabled());
    doc.canvas.Clear();
    copy.PaintDocument(doc.canvas, platform::Rect{0, 0, 300, doc.height}, 300, 0, 0);
    std::string printed;
    for (const std::string& line : doc.canvas.Lines()) printed += line + "\n";
    EXPECT_EQ(printed, original);
}

TEST(DocumentRoot, NewDefaultsReachEveryRun) {
    ModelDoc doc;
    doc.Text("plain ");
    doc.Link("x.htm");
    doc.Text("link");
    doc.Layout(300);
    doc.root.ApplyDefaults("Arial", "Courier New", 0xFFFFFF, 0x00FF00, 0x333333, 24);
    doc.Layout(600);
    EXPECT_EQ(doc.Paint(600),
              "text 0,29 'plain ' font=Arial 24 color=333333\n"
              "text 96,29 'link' font=Arial 24 u color=00ff00\n");
}

}  // namespace
}  // namespace quillery
