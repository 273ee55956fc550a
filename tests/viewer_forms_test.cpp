// The viewer's share of forms: OnFormSubmit after the event that submitted,
// OnObjectClick with the viewer and the ONCLICK text, an image button
// clicked with the mouse, and a control taking the focus scrolled into view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/html_viewer.h"
#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/image_obj.h"
#include "engine/htmlsubs/section.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"

namespace quillery {
namespace {

// Fixture that queues the viewer's posted tasks instead of running them, so each test decides when
// deferred click and submit work happens, and records every FormSubmission passed to OnFormSubmit.
class ViewerFormsTest : public ::testing::Test {
protected:
    ViewerFormsTest() {
        viewer_.SetSize(400, 200);
        // Posted work only lands in posted_; nothing runs until RunPosted. This is how the tests
        // see that Click itself neither reports nor submits.
        viewer_.PostTask = [this](std::function<void()> task) { posted_.push_back(std::move(task)); };
        viewer_.OnFormSubmit = [this](THTMLViewer& sender, const FormSubmission& submission) {
            EXPECT_EQ(&sender, &viewer_);
            submitted_.push_back(submission);
        };
    }

    // Loads the page and paints the whole viewer area, so the image button test can read PaintX
    // and PaintY straight after Show.
    void Show(const std::string& html) {
        viewer_.ShowHtmlBuffer(html);
        viewer_.Paint(canvas_, platform::Rect{0, 0, viewer_.Width(), viewer_.Height()});
    }
    void RunPosted() {
        std::vector<std::function<void()>> tasks;
        // Swapping first means the loop owns its own list. Tasks posted while it runs go into the
        // emptied posted_ for a later call, and push_back never reallocates the vector being
        // iterated.
        tasks.swap(posted_);
        for (auto& task : tasks) task();
    }
    // The document's controls in page order. The tests index them by position, so [0] is the first
    // INPUT in the HTML.
    std::vector<TFormControlObj*>& Controls() { return viewer_.Core().Document().ControlList; }

    testing::RecordingHost client_;
    platform::TestCanvas canvas_;
    // Declared after client_ and canvas_ because members are built in declaration order, and the
    // viewer's constructor takes both.
    THTMLViewer viewer_{client_, canvas_.Measurer()};
    std::vector<std::function<void()>> posted_;
    std::vector<FormSubmission> submitted_;
};

TEST_F(ViewerFormsTest, SubmitFiresOnceTheClickIsOverAndClicksReportTheirText) {
    std::vector<std::string> clicks;
    viewer_.OnObjectClick = [&](THTMLViewer& sender, TFormControlObj&, const std::string& onClick) {
        EXPECT_EQ(&sender, &viewer_);
        clicks.push_back(onClick);
    };
    Show("<FORM ACTION=send.cgi TARGET=out METHOD=post><INPUT NAME=q VALUE=v>"
         "<INPUT TYPE=submit NAME=go ONCLICK=\"check()\"></FORM>");
    // Replaced after Show so that this handler can check the click was already reported when the
    // submission arrives.
    viewer_.OnFormSubmit = [&](THTMLViewer&, const FormSubmission& submission) {
        EXPECT_EQ(clicks.size(), 1u);  // the click is told first
        submitted_.push_back(submission);
    };
    // Index 1 is the submit input, since index 0 is the text field q.
    dynamic_cast<TButtonFormControlObj&>(*Controls()[1]).Click();
    EXPECT_TRUE(clicks.empty());  // neither inside the click
    EXPECT_TRUE(submitted_.empty());
    RunPosted();
    EXPECT_EQ(clicks, std::vector<std::string>{"check()"});
    ASSERT_EQ(submitted_.size(), 1u);
    EXPECT_EQ(submitted_[0].Action, "send.cgi");
    EXPECT_EQ(submitted_[0].Target, "out");
    EXPECT_EQ(submitted_[0].Method, "post");
    // The submit button has no VALUE attribute, so its pair is "go=" with an empty value, listed
    // after the text field's "q=v".
    EXPECT_EQ(submitted_[0].Results, (std::vector<std::string>{"q=v", "go="}));
    // Without OnFormSubmit nothing is submitted at all.
    viewer_.OnFormSubmit = nullptr;
    viewer_.OnObjectClick = nullptr;
    dynamic_cast<TButtonFormControlObj&>(*Controls()[1]).Click();
    // With both handlers cleared, Click posts no task at all, and the recording host gets no
    // submission either.
    EXPECT_TRUE(posted_.empty());
    EXPECT_TRUE(client_.submissions.empty());
}

TEST_F(ViewerFormsTest, ClickHandlerThatLoadsAnotherPageEndsTheClickSafely) {
    int told = 0;
    viewer_.OnObjectClick = [&](THTMLViewer& sender, TFormControlObj&, const std::string&) {
        ++told;
        sender.ShowHtmlBuffer("<P>another page");
    };
    Show("<INPUT TYPE=checkbox ONCLICK=a><INPUT TYPE=checkbox ONCLICK=b>");
    // Both clicks are queued before either runs. The first task's handler replaces the page, so
    // the second task finds its control gone and must not report it.
    dynamic_cast<TCheckBoxFormControlObj&>(*Controls()[0]).Click();
    dynamic_cast<TCheckBoxFormControlObj&>(*Controls()[1]).Click();
    RunPosted();
    // The first handler loaded a page: the second control is gone, untold.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Controls().empty());
}

TEST_F(ViewerFormsTest, ImageButtonClickSubmitsThePointInsideTheImage) {
    Show("Map: <INPUT TYPE=image NAME=where SRC=40x20 BORDER=0>");
    const auto& section = dynamic_cast<const TSection&>(viewer_.Core().Document()[0]);
    ASSERT_EQ(section.Images.Count(), 1u);
    const TImageObj& image = section.Images[0];
    // The submitted coordinates are offsets from the image's paint position: 9 and 4 here become
    // where.x=9 and where.y=4.
    const int x = image.PaintX + 9;
    const int y = image.PaintY + 4;
    viewer_.MouseMove(x, y, false);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::Hand);
    viewer_.MouseDown(MouseButton::Left, x, y);
    viewer_.MouseUp(MouseButton::Left, x, y);
    RunPosted();
    ASSERT_EQ(submitted_.size(), 1u);
    EXPECT_EQ(submitted_[0].Results, (std::vector<std::string>{"where.x=9", "where.y=4"}));
}

TEST_F(ViewerFormsTest, FocusedControlOutsideTheViewComesToItsMiddle) {
    std::string html = "<INPUT NAME=top>";
    // The 60 filler paragraphs put the bottom field well below the 200-row view. The 20 after it
    // leave room for the expected scroll position to fit within the document.
    for (int i = 0; i < 60; ++i) html += "<P>filler line</P>";
    html += "<INPUT NAME=bottom>";
    for (int i = 0; i < 20; ++i) html += "<P>more filler</P>";
    Show(html);
    TSectionList& document = viewer_.Core().Document();
    TFormControlObj& bottom = *Controls()[1];
    // Called directly on the document, as if the control had just taken the focus.
    document.ControlEntered(bottom);
    const int panel = viewer_.Bars().panel.height;
    // The control's line ends up half a panel below the top of the view. For example, LineY 1500
    // with a 180-row panel gives a scroll position of 1410.
    EXPECT_EQ(viewer_.VScrollPos(), bottom.LineY - panel / 2);
    // One already in view leaves the view where it is.
    const int position = viewer_.VScrollPos();
    document.ControlEntered(bottom);
    EXPECT_EQ(viewer_.VScrollPos(), position);
}

}  // namespace
}  // namespace quillery
