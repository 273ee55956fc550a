// Texts from a book or its author as the reader sees them, read back from a
// real display (viewer_labels_xvfb runs these under an Xvfb of their own):
// the About box with the contact address, a message naming a file that
// holds '@', and the pop-up menu with the book's texts holding '@' and '&'.
// Each line shown must be as wide as its text drawn as it is.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Window.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/frame_viewer.h"
#include "platform/fltk/message_box.h"
#include "shared/cipher.h"
#include "support/frame_toolkit.h"
#include "viewer/about_notice.h"
#include "viewer/reader_menu.h"
#include "viewer/viewer_commands.h"
// Last: the X headers it brings define names such as None.
#include "drawn_lines.h"

namespace quillery {
namespace {

using testing::InkLine;

// Waits for a window other than the host to come up and be painted, then
// hands it to `read`, which looks at it and ends it.
struct WindowWatch {
    Fl_Window* host = nullptr;
    std::function<void(Fl_Window&)> read;
    int looks = 0;
    bool seen = false;

    static void Look(void* data) {
        auto& watch = *static_cast<WindowWatch*>(data);
        ++watch.looks;
        for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
            if (w == watch.host || !w->shown() || !w->visible()) continue;
            if (watch.looks < 4) break;  // let it be mapped and painted first
            watch.seen = true;
            watch.read(*w);
            return;
        }
        if (watch.looks < 100) Fl::repeat_timeout(0.1, Look, data);
    }
};

// The text lines of a message box: the ink of its message, the widget that
// is neither a button nor the one-letter icon.
std::vector<InkLine> MessageLines(Fl_Window& box) {
    for (int i = 0; i < box.children(); ++i) {
        Fl_Widget& child = *box.child(i);
        if (dynamic_cast<Fl_Button*>(&child) != nullptr || child.label() == nullptr || std::strlen(child.label()) < 2)
            continue;
        return testing::ShownLines(box, child.x(), child.y(), child.w(), child.h());
    }
    return {};
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

class OnScreenLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("QUILLERY_ON_SCREEN") == nullptr) GTEST_SKIP() << "run by viewer_labels_xvfb under Xvfb";
        host_.end();
        host_.show();
        for (int i = 0; i < 10; ++i) Fl::wait(0.02);
    }

    // Runs `open`, which shows a window and waits until it is gone, and
    // reads that window with `read` while it is up.
    void WhileShown(const std::function<void()>& open, std::function<void(Fl_Window&)> read) {
        WindowWatch watch{&host_, std::move(read)};
        Fl::add_timeout(0.1, WindowWatch::Look, &watch);
        open();
        Fl::remove_timeout(WindowWatch::Look, &watch);
        EXPECT_TRUE(watch.seen) << "the window never came up";
    }

    // The lines of the message box `show` opens, its title checked.
    std::vector<InkLine> ShownMessage(const std::function<void()>& show, const char* title) {
        std::vector<InkLine> lines;
        WhileShown(show, [&](Fl_Window& box) {
            EXPECT_STREQ(box.label(), title);
            lines = MessageLines(box);
            box.hide();
        });
        return lines;
    }

    int PlainWidth(const std::string& text) {
        return testing::PlainTextInkWidth(host_, text, FL_HELVETICA, FL_NORMAL_SIZE);
    }

    Fl_Double_Window host_{40, 40, 300, 200, "Labels Host"};
};

TEST_F(OnScreenLabelsTest, AboutBoxShowsEveryLineAndTheWholeContactAddress) {
    testing::TestFrameToolkit toolkit;
    TFrameViewer viewer(toolkit);
    ViewerState state;
    state.contactAddress = "author@example.org";
    ViewerCommands commands(viewer, state, ViewerCommands::WindowHooks{});

    const std::vector<InkLine> shown = ShownMessage([&] { commands.About(); }, "Information");
    std::vector<std::string> expected = SplitAt(DecodeText(EncipheredAboutNotice()), '\r');
    expected.back() += "author@example.org";
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i].Width(), PlainWidth(expected[i]), 1) << "line " << i << ": " << expected[i];
}

TEST_F(OnScreenLabelsTest, MessagesShowFileNamesAndAmpersandsAsTheyAre) {
    for (const std::string text : {"File not found - /books/mail@home/index.html", "@first & @@second@"}) {
        const std::vector<InkLine> shown =
            ShownMessage([&] { platform::ShowMessageBox(text, "Error", platform::MessageIcon::Error); }, "Error");
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_NEAR(shown[0].Width(), PlainWidth(text), 1) << text;
    }
}

// Every item gets the same text; the four items without a shortcut (Search,
// Print, About, Exit) show nothing else on their line.
TEST_F(OnScreenLabelsTest, PopupMenuShowsTheBooksTextsAsTheyAre) {
    const std::string text = "Mail@Home & Away";
    ViewerConfig config;
    config.menuText.fill(text);
    const ReaderMenu menu(config);

    std::vector<InkLine> shown;
    host_.make_current();
    Fl::e_x = 20;
    Fl::e_y = 20;
    WhileShown([&] { EXPECT_FALSE(menu.Popup()); }, [&](Fl_Window& popup) {
        // Inside the menu's frame, whose sides run the whole height.
        shown = testing::ShownLines(popup, 3, 3, popup.w() - 6, popup.h() - 6);
        Fl::e_keysym = FL_Escape;
        Fl::handle(FL_KEYBOARD, &popup);
    });
    const int width = PlainWidth(text);
    int plainLines = 0;
    for (const InkLine& line : shown) plainLines += std::abs(line.Width() - width) <= 1 ? 1 : 0;
    EXPECT_EQ(plainLines, 4) << "lines shown: " << shown.size() << ", the text " << width << " pixels wide";
}

}  // namespace
}  // namespace quillery
