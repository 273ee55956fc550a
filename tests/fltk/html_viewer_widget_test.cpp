// The viewer widget on a real display: its panel and scroll bars sit where
// the viewer's arithmetic puts them and follow the viewer's position, keys
// scroll, a height-only resize lays nothing out, and a page without bars
// hides them.
#include "controls/fltk/html_viewer_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

const std::string kBook = std::string(QUILLERY_SOURCE_DIR) + "/assets/sample-book/";

class HtmlViewerWidgetTest : public ::testing::Test {
protected:
    HtmlViewerWidgetTest() {
        window_.end();
        window_.resizable(&widget_);
        window_.show();
        Fl::flush();
    }

    // The children: the two bars first, then the paint panel.
    Fl_Scrollbar& Vertical() { return *static_cast<Fl_Scrollbar*>(widget_.child(0)); }
    Fl_Scrollbar& Horizontal() { return *static_cast<Fl_Scrollbar*>(widget_.child(1)); }
    Fl_Widget& Panel() { return *widget_.child(2); }

    bool Key(int key) {
        Fl::e_keysym = key;
        Fl::e_state = 0;
        return widget_.handle(FL_KEYBOARD) != 0;
    }

    Fl_Double_Window window_{420, 320};
    HtmlViewerWidget widget_{10, 10, 400, 300};
    THTMLViewer& viewer_ = widget_.Viewer();
};

TEST_F(HtmlViewerWidgetTest, BarsAndPanelFollowTheViewer) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    Fl::check();
    const ScrollBarLayout& bars = viewer_.Bars();
    ASSERT_TRUE(bars.vertical);
    EXPECT_TRUE(Vertical().visible());
    EXPECT_FALSE(Horizontal().visible());
    EXPECT_EQ(Vertical().x(), 10 + bars.verticalBar.x);
    EXPECT_EQ(Vertical().h(), bars.panel.height);
    EXPECT_EQ(Panel().x(), 11);
    EXPECT_EQ(Panel().w(), bars.panel.width);

    EXPECT_TRUE(Key(FL_End));
    const int bottom = viewer_.DocumentHeight() - bars.panel.height;
    EXPECT_EQ(viewer_.VScrollPos(), bottom);
    EXPECT_EQ(Vertical().value(), bottom);
    EXPECT_EQ(Vertical().maximum(), bottom);  // the bar reaches the last row
    EXPECT_TRUE(Key(FL_Up));
    EXPECT_EQ(viewer_.VScrollPos(), bottom - kVerticalLineStep);
    EXPECT_TRUE(Key(FL_Home));
    EXPECT_EQ(Vertical().value(), 0);
    EXPECT_FALSE(Key('x'));

    // The bar moved by hand moves the page.
    Vertical().value(120);
    Vertical().do_callback();
    EXPECT_EQ(viewer_.VScrollPos(), 120);
}

TEST_F(HtmlViewerWidgetTest, AHeightChangeLaysNothingOutAndAShortPageHidesTheBars) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    const int layouts = viewer_.LayoutCount();
    window_.size(420, 360);
    Fl::check();
    EXPECT_EQ(widget_.h(), 340);
    EXPECT_EQ(viewer_.LayoutCount(), layouts);
    EXPECT_EQ(Panel().h(), 338);
    window_.size(380, 360);
    Fl::check();
    EXPECT_EQ(viewer_.LayoutCount(), layouts + 1);

    viewer_.ShowHtmlBuffer("<P>Short");
    Fl::check();
    EXPECT_FALSE(Vertical().visible());
    EXPECT_FALSE(Horizontal().visible());
    EXPECT_EQ(Panel().w(), widget_.w() - 2);
}

}  // namespace
}  // namespace quillery
