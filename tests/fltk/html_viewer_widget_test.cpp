// The viewer widget on a real display: its panel and scroll bars sit where
// the viewer's arithmetic puts them and follow the viewer's position, keys
// scroll, a height-only resize lays nothing out, and a page without bars
// hides them.  The mouse reaches the viewer through the panel: hovering a
// link, a right click on an image, and printing a chapter to PostScript.
#include "controls/fltk/html_viewer_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scrollbar.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/htmlsubs/image_obj.h"
#include "platform/fltk/canvas_fltk.h"
#include "support/viewer_point.h"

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

    // Lets the window be mapped and painted: images answer hit tests once
    // they are on the screen.
    void ShowOnScreen() {
        for (int i = 0; i < 10; ++i) Fl::wait(0.05);
        Fl::flush();
    }

    // Sends a mouse event to the panel at the panel point (x, y).
    void Mouse(int event, int x, int y, int button = FL_LEFT_MOUSE) {
        Fl::e_x = Panel().x() + x;
        Fl::e_y = Panel().y() + y;
        Fl::e_keysym = FL_Button + button;
        Fl::e_state = event == FL_RELEASE || event == FL_MOVE ? 0 : FL_BUTTON(button);
        Fl::e_clicks = 0;
        Panel().handle(event);
    }

    void PointAt(int cursor, int& x, int& y) {
        platform::FltkMeasurer measurer;
        testing::PanelPointOf(viewer_, measurer, cursor, x, y);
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

TEST_F(HtmlViewerWidgetTest, HoveringALinkShowsTheHandAndFiresTheEventOnceEachWay) {
    viewer_.ShowHtmlBuffer("<P><A HREF=\"next.html\">Next chapter</A> and plain text");
    ShowOnScreen();
    std::vector<std::string> covered;
    viewer_.OnHotSpotCovered = [&](const std::string& url) { covered.push_back(url); };
    int x = 0, y = 0;
    PointAt(viewer_.Core().Document().FindText(0, U"chapter", true), x, y);
    Mouse(FL_MOVE, x, y);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::Hand);
    Mouse(FL_MOVE, x + 2, y);
    PointAt(viewer_.Core().Document().FindText(0, U"plain", true), x, y);
    Mouse(FL_MOVE, x, y);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::IBeam);
    EXPECT_EQ(covered, (std::vector<std::string>{"next.html", ""}));
}

TEST_F(HtmlViewerWidgetTest, ARightClickOnAnImageReportsIt) {
    viewer_.ShowHtmlBuffer("<P><A HREF=\"big.html\"><IMG SRC=\"pic.gif\" WIDTH=60 HEIGHT=40></A> after");
    ShowOnScreen();
    std::vector<RightClickParameters> clicks;
    viewer_.OnRightClick = [&](const RightClickParameters& parameters) { clicks.push_back(parameters); };
    int x = 0, y = 0;
    PointAt(0, x, y);
    Mouse(FL_PUSH, x + 10, y + 20, FL_RIGHT_MOUSE);
    Mouse(FL_RELEASE, x + 10, y + 20, FL_RIGHT_MOUSE);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].url, "big.html");
    ASSERT_NE(clicks[0].image, nullptr);
    EXPECT_EQ(clicks[0].imageX, x + 10 - clicks[0].image->PaintX);
    EXPECT_TRUE(viewer_.DocumentFile().empty());  // a right click follows nothing
}

// The words of a PostScript file, through Ghostscript and pdftotext.
std::string PostScriptText(const std::filesystem::path& ps) {
    const std::filesystem::path pdf = ps.string() + ".pdf";
    const std::filesystem::path text = ps.string() + ".txt";
    const std::string command = "ps2pdf '" + ps.string() + "' '" + pdf.string() + "' && pdftotext -layout '" +
                                pdf.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(text);
    std::stringstream words;
    words << in.rdbuf();
    return words.str();
}

TEST_F(HtmlViewerWidgetTest, PrintsAChapterToPostScriptAsText) {
    if (std::system("command -v ps2pdf > /dev/null && command -v pdftotext > /dev/null") != 0)
        GTEST_SKIP() << "ps2pdf or pdftotext is missing";
    viewer_.ShowHtmlFile(kBook + "chapters/chapter1.html");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillery-widget-print";
    std::filesystem::create_directories(folder);
    const std::filesystem::path ps = folder / "chapter1.ps";
    int headers = 0;
    viewer_.OnPrintHeader = [&](platform::Canvas&, int, int, int, bool&) { ++headers; };
    const int last = widget_.PrintPagesToFile(ps.string(), 1, HtmlViewerWidget::kAllPages);
    EXPECT_GE(last, 1);
    EXPECT_EQ(headers, last);
    const std::string text = PostScriptText(ps);
    EXPECT_NE(text.find("Making a book"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("Five steps"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillery
