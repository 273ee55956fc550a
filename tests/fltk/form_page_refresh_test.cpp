// A frame viewer that follows META refresh leaves a page while one of its
// form fields has the keyboard and the pointer is over the window, from a
// timer, as the event loop runs it for a reader.  Then the widget is taken
// down with the pointer still over it: freeing each part makes the toolkit
// tell the group where the pointer is, after its frame viewer is gone.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "controls/fltk/frame_viewer_widget.h"

// Last: Xlib's macros would clash with names above.
#include <FL/x.H>

namespace quillery {
namespace {

const std::string kPages = std::string(QUILLERY_SOURCE_DIR) + "/tests/fixtures/leave/";

Fl_Input* FirstField(Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* field = dynamic_cast<Fl_Input*>(child); field != nullptr && field->visible_r()) return field;
        if (Fl_Group* inner = child->as_group())
            if (Fl_Input* field = FirstField(*inner)) return field;
    }
    return nullptr;
}

// Runs the event loop until `done` or `seconds` have passed.
template <class Done>
bool RunUntil(Done done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Fl::wait(0.05);
    }
    return true;
}

TEST(FormPageRefreshTest, RefreshLeavesAPageWhoseFieldHasTheKeyboard) {
    Fl_Double_Window window(0, 0, 520, 400);
    auto frames = std::make_unique<FrameViewerWidget>(0, 0, 520, 400);
    window.end();
    window.show();
    TFrameViewer& viewer = frames->Viewer();
    viewer.MetaRefreshOption = true;
    viewer.OpenFile(kPages + "refresh.html");
    ASSERT_TRUE(RunUntil([&] { return window.shown() && FirstField(*frames) != nullptr; }, 10))
        << "the form page's name field did not show";
    Fl_Input& field = *FirstField(*frames);
    // The pointer over the field, the keyboard in it.
    XWarpPointer(fl_display, None, fl_xid(&window), 0, 0, 0, 0, field.x() + 4, field.y() + 4);
    XSync(fl_display, False);
    ASSERT_TRUE(RunUntil([] { return Fl::belowmouse() != nullptr; }, 10)) << "the pointer never reached the window";
    field.take_focus();
    ASSERT_EQ(Fl::focus(), &field);
    EXPECT_TRUE(RunUntil([&] { return viewer.DocumentFile() == kPages + "next.html"; }, 10))
        << "the refresh did not show next.html; the viewer shows " << viewer.DocumentFile();
    EXPECT_EQ(FirstField(*frames), nullptr);
    // Back on the form, the keyboard in its field, and the widget goes.
    viewer.OpenFile(kPages + "form.html");
    ASSERT_TRUE(RunUntil([&] { return FirstField(*frames) != nullptr; }, 10)) << "the form page did not show again";
    FirstField(*frames)->take_focus();
    frames.reset();
    EXPECT_TRUE(Fl::focus() == nullptr || Fl::focus() == &window);
}

}  // namespace
}  // namespace quillery
