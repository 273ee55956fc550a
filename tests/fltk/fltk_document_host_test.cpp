// The FLTK document host on a real display: two pages in one window each
// get their form widgets in their own panel, redraw only their own view,
// and put copied text on the desktop's clipboard.
#include "controls/fltk/fltk_document_host.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

// Receives what a paste delivers.
class PasteTarget : public Fl_Box {
public:
    PasteTarget() : Fl_Box(0, 0, 1, 1) {}
    int handle(int event) override {
        if (event != FL_PASTE) return Fl_Box::handle(event);
        text = Fl::event_text();
        return 1;
    }
    std::string text;
};

// A panel that takes no children of its own making: FLTK adds each new
// widget to the group begun last, so every panel is ended when made.
class Panel : public Fl_Group {
public:
    Panel(int x, int y) : Fl_Group(x, y, 200, 200) { end(); }
};

class FltkDocumentHostTest : public ::testing::Test {
protected:
    FltkDocumentHostTest() {
        window_.end();
        window_.show();
        Fl::flush();
    }

    Fl_Double_Window window_{400, 200};
    Panel leftPanel_{0, 0};
    Panel rightPanel_{200, 0};
    PasteTarget pasteTarget_;
    FltkDocumentHost left_{leftPanel_, leftPanel_};
    FltkDocumentHost right_{rightPanel_, rightPanel_};
};

TEST_F(FltkDocumentHostTest, EachPagesWidgetsLiveInItsOwnPanel) {
    auto edit = left_.MakeFormWidget(platform::FormWidgetKind::Edit);
    auto list = right_.MakeFormWidget(platform::FormWidgetKind::ListBox);
    ASSERT_TRUE(edit && list);
    EXPECT_EQ(leftPanel_.children(), 1);
    EXPECT_EQ(rightPanel_.children(), 1);
    EXPECT_FALSE(edit->Visible());
    // Placed in panel coordinates: the right panel's widget sits right of x = 200.
    list->SetBounds(platform::Rect{10, 20, 80, 60});
    list->Show();
    EXPECT_EQ(rightPanel_.child(0)->x(), 210);
    EXPECT_EQ(rightPanel_.child(0)->y(), 20);
    EXPECT_TRUE(list->Visible());
    // Text is taken as it is, FLTK's formatting characters included.
    list->AddItem("@b not bold");
    list->AddItem("a/b & c");
    list->SetSelectedIndex(1);
    EXPECT_EQ(list->SelectedIndex(), 1);
    edit->SetText("caf\xC3\xA9");
    EXPECT_EQ(edit->Text(), "caf\xC3\xA9");
    list.reset();
    EXPECT_EQ(rightPanel_.children(), 0);
    EXPECT_EQ(leftPanel_.children(), 1);
}

TEST_F(FltkDocumentHostTest, EveryWidgetKindKeepsItsState) {
    auto combo = left_.MakeFormWidget(platform::FormWidgetKind::ComboBox);
    combo->AddItem("one");
    combo->AddItem("two/three");
    combo->SetSelectedIndex(1);
    EXPECT_EQ(combo->SelectedIndex(), 1);
    auto check = left_.MakeFormWidget(platform::FormWidgetKind::CheckBox);
    check->SetChecked(true);
    EXPECT_TRUE(check->Checked());
    auto button = left_.MakeFormWidget(platform::FormWidgetKind::Button);
    button->SetText("Send & go");
    EXPECT_EQ(button->Text(), "Send & go");
    for (auto kind : {platform::FormWidgetKind::Password, platform::FormWidgetKind::Memo,
                      platform::FormWidgetKind::RadioButton}) {
        EXPECT_NE(left_.MakeFormWidget(kind), nullptr);
    }
}

TEST_F(FltkDocumentHostTest, ARedrawDamagesOnlyItsOwnView) {
    Fl::flush();
    ASSERT_EQ(leftPanel_.damage(), 0);
    ASSERT_EQ(rightPanel_.damage(), 0);
    right_.Redraw(platform::Rect{5, 5, 10, 10});
    EXPECT_EQ(leftPanel_.damage(), 0);
    EXPECT_NE(rightPanel_.damage(), 0);
}

TEST_F(FltkDocumentHostTest, CopiedTextReachesTheClipboardAsUtf8) {
    left_.Clipboard()->CopyText("caf\xC3\xA9\r\nline \xE4\xB8\xAD");
    Fl::paste(pasteTarget_, 1);
    for (int i = 0; i < 50 && pasteTarget_.text.empty(); ++i) Fl::wait(0.02);
    EXPECT_EQ(pasteTarget_.text, "caf\xC3\xA9\r\nline \xE4\xB8\xAD");
}

TEST_F(FltkDocumentHostTest, TimersRunFromTheEventLoop) {
    auto timer = left_.MakeTimer();
    int fired = 0;
    timer->SetAction([&] {
        if (++fired == 2) timer->SetEnabled(false);
    });
    timer->SetInterval(10);
    timer->SetEnabled(true);
    for (int i = 0; i < 100 && fired < 2; ++i) Fl::wait(0.02);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer->Enabled());
}

// The page sets a list's font after its chosen item; the toolkit starts its
// list afresh on a new text size.  A reader's pick must still replace the
// page's choice, not add a second marked line beside it.
TEST_F(FltkDocumentHostTest, APickedListItemReplacesThePagesChoiceAfterAFontChange) {
    auto list = left_.MakeFormWidget(platform::FormWidgetKind::ListBox);
    list->SetItems({"Apple", "Banana", "Cherry"});
    list->SetSelectedIndex(1);
    list->SetFont(0, 17);
    EXPECT_EQ(list->SelectedIndex(), 1);
    auto* browser = dynamic_cast<Fl_Browser*>(leftPanel_.child(0));
    ASSERT_NE(browser, nullptr);
    browser->select(3);  // what a click on the third line does
    EXPECT_EQ(list->SelectedIndex(), 2);
    EXPECT_FALSE(list->ItemSelected(1));
    EXPECT_FALSE(browser->selected(2));
}

}  // namespace
}  // namespace quillery
