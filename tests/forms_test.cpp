// Forms read from pages, with no window: the controls keep their own state.
// What each kind submits, Enter in a form of one field, radio groups,
// buttons, reset, image buttons, sizes from the font, and the printed look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using Lines = std::vector<std::string>;
using testing::ReadPage;

// Casts the index-th entry of the root's ControlList to the expected control class. at() throws
// std::out_of_range for a bad index, and a dynamic_cast to a reference throws std::bad_cast when
// the control is of another kind, so a wrong expectation fails the test instead of reading the
// wrong object.
template <class Control>
Control& ControlNumber(ReadPage& page, std::size_t index) {
    return dynamic_cast<Control&>(*page.doc.root.ControlList.at(index));
}

// One parameterized case. name becomes the test's suffix and must be a unique identifier, html is
// the page read, and lines is the exact Submission() of the first form, order included.
struct SubmissionCase {
    const char* name;
    const char* html;
    Lines lines;
};

// Empty fixture; every case runs the single parameterized test below.
class FormSubmissionLines : public ::testing::TestWithParam<SubmissionCase> {};

// Reads the case's page with no window and compares what the first form would submit with the
// expected lines.
TEST_P(FormSubmissionLines, AsThePageSetsThem) {
    ReadPage page(GetParam().html);
    // Guards the [0] below. Several cases have no FORM tag and still get a form, because controls
    // outside any FORM gather into an implicit one.
    ASSERT_FALSE(page.doc.root.FormList.empty());
    EXPECT_EQ(page.doc.root.FormList[0]->Submission(), GetParam().lines);
}

// An unknown TYPE submits like an edit field ("e="). An unchecked check box or radio submits
// nothing, TYPE is matched without case, a combo or SIZE list with several SELECTED keeps only the
// last, a TEXTAREA's leading newline gives an empty first line and leading spaces are kept, and an
// image button that was never clicked adds no line.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormSubmissionLines,
    ::testing::Values(
        SubmissionCase{"EditPasswordHidden",
                       "<FORM><INPUT NAME=who VALUE=Ann><INPUT TYPE=password NAME=pw VALUE=x>"
                       "<INPUT TYPE=hidden NAME=h VALUE=42><INPUT TYPE=bogus NAME=e></FORM>",
                       {"who=Ann", "pw=x", "h=42", "e="}},
        SubmissionCase{"MaxLengthCutsTheValue", "<INPUT NAME=z VALUE=abcdef MAXLENGTH=3>", {"z=abc"}},
        SubmissionCase{"CheckBoxWithoutValueIsOn",
                       "<INPUT TYPE=checkbox NAME=c CHECKED><INPUT TYPE=checkbox NAME=d VALUE=no>"
                       "<INPUT TYPE=CHECKBOX NAME=e VALUE=yes checked>",
                       {"c=On", "e=yes"}},
        SubmissionCase{"RadioWithoutValueIsEmpty", "<INPUT TYPE=radio NAME=r CHECKED><INPUT TYPE=radio NAME=s>",
                       {"r="}},
        SubmissionCase{"MultipleListInOptionOrder",
                       "<SELECT NAME=m MULTIPLE><OPTION SELECTED VALUE=1>one<OPTION>two"
                       "<OPTION SELECTED>three<OPTION SELECTED VALUE=4>four</SELECT>",
                       {"m=1", "m=three", "m=4"}},
        SubmissionCase{"MultipleListWithNoneSelected", "<SELECT NAME=m MULTIPLE><OPTION>a<OPTION>b</SELECT>", {}},
        SubmissionCase{"ComboTakesTheLastSelected",
                       "<SELECT NAME=c><OPTION SELECTED>a<OPTION SELECTED>b<OPTION>c</SELECT>", {"c=b"}},
        SubmissionCase{"ComboWithNoneSelectedTakesTheFirst", "<SELECT NAME=c><OPTION>a<OPTION>b</SELECT>",
                       {"c=a"}},
        SubmissionCase{"SizedListIsSingleSelection",
                       "<SELECT NAME=l SIZE=3><OPTION SELECTED>a<OPTION SELECTED>b</SELECT>", {"l=b"}},
        SubmissionCase{"MemoLineByLine", "<TEXTAREA NAME=t>\nfirst\n\n  third</TEXTAREA>",
                       {"t=", "t=first", "t=", "t=  third"}},
        SubmissionCase{"UnclickedImageButtonSubmitsNothing", "<INPUT TYPE=image NAME=go SRC=20x10><INPUT NAME=a>",
                       {"a="}}),
    [](const ::testing::TestParamInfo<SubmissionCase>& tested) { return std::string(tested.param.name); });

// Each visible control stands as one [ctl] byte in the section text, with the text of OPTION and
// TEXTAREA kept out. The hidden INPUT is in ControlList and the form but takes no place in the
// text, which is why four controls show three markers and NonHiddenCount is 3.
TEST(Forms, ControlsTakeABytePlaceInTheTextAndTheirContentStaysOut) {
    ReadPage page("a<INPUT NAME=i>b<SELECT><OPTION>x</SELECT><TEXTAREA>y</TEXTAREA><INPUT TYPE=hidden>c");
    EXPECT_EQ(page.Model(), "TSection L0: \"a[ctl]b[ctl][ctl]c\"{12}\n");
    EXPECT_EQ(page.doc.root.ControlList.size(), 4u);
    // Outside any FORM: one implicit form with no attributes.
    ASSERT_EQ(page.doc.root.FormList.size(), 1u);
    const ThtmlForm& form = *page.doc.root.FormList[0];
    EXPECT_EQ(form.Controls.size(), 4u);
    EXPECT_EQ(form.NonHiddenCount, 3);
    EXPECT_EQ(form.Method, "Get");
    EXPECT_EQ(form.Action, "");
}

// METHOD=postal is read as "post". The INPUT between the closed FORM and the next one goes to an
// implicit form of its own, listed between them. The last FORM never closes and still owns its
// control.
TEST(Forms, FormAttributesAndEachFormItsControls) {
    ReadPage page("<FORM METHOD=postal ACTION=/cgi TARGET=out ENCTYPE=text/plain><INPUT NAME=a></FORM>"
                  "<INPUT NAME=b><FORM><INPUT NAME=c>");
    const auto& forms = page.doc.root.FormList;
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0]->Method, "post");
    EXPECT_EQ(forms[0]->Action, "/cgi");
    EXPECT_EQ(forms[0]->Target, "out");
    EXPECT_EQ(forms[0]->EncType, "text/plain");
    EXPECT_EQ(forms[0]->Submission(), Lines{"a="});
    EXPECT_EQ(forms[1]->Submission(), Lines{"b="});  // the implicit form between them
    EXPECT_EQ(forms[2]->Submission(), Lines{"c="});
}

// Text read before BODY is dropped with its section; its controls leave
// their form and the root's list, so no layout or submission meets them.
TEST(Forms, ControlsOfDroppedTextLeaveTheirFormAndTheDocument) {
    // The three controls before BODY, the hidden one included, are all dropped, so only "late"
    // stays in the form, the count and the root's list.
    ReadPage page("<FORM><INPUT NAME=early><SELECT NAME=s><OPTION>x</SELECT><INPUT TYPE=hidden NAME=h VALUE=1>"
                  "<BODY><INPUT NAME=late>");
    const auto& forms = page.doc.root.FormList;
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->Submission(), Lines{"late="});
    EXPECT_EQ(forms[0]->NonHiddenCount, 1);
    EXPECT_EQ(page.doc.root.ControlList.size(), 1u);
    EXPECT_FALSE(page.Text().empty());  // lays the page out
}

// "</TEXTAREA  x>" closes the first memo despite the extra word. Markup inside is kept as written,
// &amp; becomes &, and the newline just before the close adds no line. The stray
// "after</TEXTAREA>" opens nothing.
TEST(Forms, TextAreaLinesAsWrittenAndSelectOptionsTrimmed) {
    const std::string longText(100, 'L');
    ReadPage page("<TEXTAREA>\nline 1\n  <b>two</b>&amp;\n</TEXTAREA  x>after</TEXTAREA><TEXTAREA>last"
                  "<SELECT NAME=s><OPTION VALUE=1 SELECTED> One </OPTION>lost<OPTION>Two<B>!</B><OPTION>"
                  "<OPTION VALUE=v>" + longText + "</SELECT>");
    auto& memo = ControlNumber<TTextAreaFormControlObj>(page, 0);
    EXPECT_EQ(memo.InitialLines, (Lines{"", "line 1", "  <b>two</b>&"}));
    // The second TEXTAREA never closes: it takes the rest of the page.
    auto& open = ControlNumber<TTextAreaFormControlObj>(page, 1);
    ASSERT_FALSE(open.InitialLines.empty());
    EXPECT_EQ(open.InitialLines[0].substr(0, 4), "last");
    EXPECT_EQ(page.doc.root.ControlList.size(), 2u);
    // The same SELECT read on its own. Option text is trimmed, tags inside it are dropped
    // ("Two<B>!</B>" gives "Two!"), text between </OPTION> and the next OPTION is lost, the empty
    // OPTION adds no text, and the 100-character text is cut to 80.
    ReadPage select("a<SELECT NAME=s><OPTION VALUE=1 SELECTED> One </OPTION>lost<OPTION>Two<B>!</B><OPTION>"
                    "<OPTION VALUE=v>" + longText + "</SELECT>b");
    auto& list = ControlNumber<TComboFormControlObj>(select, 0);
    EXPECT_EQ(list.OptionTexts, (Lines{"One", "Two!", longText.substr(0, 80)}));
    EXPECT_EQ(list.Options[0].Value, "1");
    EXPECT_TRUE(list.Options[0].Selected);
    EXPECT_FALSE(list.Options[1].Selected);
    EXPECT_EQ(list.MaxChars, 80);
}

// takesSubmissions must be set, or the host records nothing. The first form has one field besides
// a hidden one, so Enter sends it with the hidden value. The second has two fields, so Enter there
// sends nothing.
TEST(Forms, EnterSubmitsOnlyAFormOfOneField) {
    ReadPage one("<FORM ACTION=find><INPUT NAME=q VALUE=word><INPUT TYPE=hidden NAME=h VALUE=1></FORM>"
                 "<FORM ACTION=two><INPUT NAME=a><INPUT NAME=b></FORM>");
    one.doc.host.takesSubmissions = true;
    one.doc.root.FormList[0]->EnterPressed();
    one.doc.root.FormList[1]->EnterPressed();
    ASSERT_EQ(one.doc.host.submissions.size(), 1u);
    const FormSubmission& sent = one.doc.host.submissions[0];
    EXPECT_EQ(sent.Action, "find");
    EXPECT_EQ(sent.Method, "Get");
    EXPECT_EQ(sent.Results, (Lines{"q=word", "h=1"}));
}

// A and a form one group within the first form, so clicking the second button unchecks the first.
// The A in the second form is untouched. The two nameless buttons belong to no group, so both end
// up checked.
TEST(Forms, RadioNamesAreComparedWithoutCaseWithinTheirForm) {
    ReadPage page("<FORM><INPUT TYPE=radio NAME=A VALUE=1 CHECKED><INPUT TYPE=radio NAME=a VALUE=2>"
                  "<INPUT TYPE=radio VALUE=3 CHECKED><INPUT TYPE=radio VALUE=4></FORM>"
                  "<FORM><INPUT TYPE=radio NAME=A VALUE=5 CHECKED></FORM>");
    auto& second = ControlNumber<TRadioButtonFormControlObj>(page, 1);
    second.Click();
    EXPECT_FALSE(ControlNumber<TRadioButtonFormControlObj>(page, 0).Checked());
    EXPECT_TRUE(second.Checked());
    EXPECT_TRUE(ControlNumber<TRadioButtonFormControlObj>(page, 4).Checked());  // another form
    // Radio buttons without a NAME are in no group.
    ControlNumber<TRadioButtonFormControlObj>(page, 3).Click();
    EXPECT_TRUE(ControlNumber<TRadioButtonFormControlObj>(page, 2).Checked());
    // Only the two Click calls are recorded, the first with the clicked control's address.
    ASSERT_EQ(page.doc.host.objectClicks.size(), 2u);
    EXPECT_EQ(page.doc.host.objectClicks[0].first, &second);
}

// The steps are ordered: the edit and check box are changed first so the submissions show typed
// state, and reset comes last so it can be seen restoring "start" and unchecking the box.
TEST(Forms, ButtonsReportTheirClickThenSubmitOrReset) {
    ReadPage page("<FORM ACTION=go METHOD=POST><INPUT NAME=t VALUE=start><INPUT TYPE=checkbox NAME=c>"
                  "<INPUT TYPE=submit NAME=btn VALUE=Send ONCLICK=\"check()\"><INPUT TYPE=submit>"
                  "<INPUT TYPE=reset><INPUT TYPE=button ONCLICK=beep></FORM>");
    auto& edit = ControlNumber<TEditFormControlObj>(page, 0);
    auto& check = ControlNumber<TCheckBoxFormControlObj>(page, 1);
    edit.SetText("typed");
    check.Click();
    // Nobody takes submissions: nothing is sent, the click is still reported.
    ControlNumber<TButtonFormControlObj>(page, 2).Click();
    EXPECT_TRUE(page.doc.host.submissions.empty());
    // From here the host takes submissions. The named submit adds "btn=Send", the nameless one
    // adds nothing of its own, and the plain button sends no form.
    page.doc.host.takesSubmissions = true;
    ControlNumber<TButtonFormControlObj>(page, 2).Click();
    ControlNumber<TButtonFormControlObj>(page, 3).Click();
    ControlNumber<TButtonFormControlObj>(page, 5).Click();  // a plain button submits nothing
    ASSERT_EQ(page.doc.host.submissions.size(), 2u);
    EXPECT_EQ(page.doc.host.submissions[0].Method, "POST");
    EXPECT_EQ(page.doc.host.submissions[0].Results, (Lines{"t=typed", "c=On", "btn=Send"}));
    EXPECT_EQ(page.doc.host.submissions[1].Results, (Lines{"t=typed", "c=On"}));
    // Five clicks in order: the check box, the named submit twice, the nameless submit, and the
    // plain button. Each carries its ONCLICK text as written.
    const auto& clicks = page.doc.host.objectClicks;
    ASSERT_EQ(clicks.size(), 5u);
    EXPECT_EQ(clicks[1].second, "check()");
    EXPECT_EQ(clicks[4].second, "beep");
    ControlNumber<TButtonFormControlObj>(page, 4).Click();
    EXPECT_EQ(edit.Text(), "start");
    EXPECT_FALSE(check.Checked());
}

// Layout and Paint must run first: they set the image's PaintX and PaintY that UrlAt hit-tests
// against.
TEST(Forms, ImageButtonSubmitsTheClickPointOnce) {
    ReadPage page("<FORM><INPUT NAME=q VALUE=v><INPUT TYPE=image NAME=map SRC=40x20>"
                  "<INPUT TYPE=image SRC=40x20></FORM>");
    page.doc.host.takesSubmissions = true;
    page.doc.Layout(400);
    page.doc.Paint(400);
    // The reader's hit test finds the image's button and keeps the point.
    const auto& section = dynamic_cast<const TSection&>(page.doc.root[0]);
    const TImageObj& first = section.Images[0];
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> url;
    // Hits 7 right and 3 below the image's corner. The button keeps that point, so it submits
    // "map.x=7" and "map.y=3".
    ASSERT_TRUE(page.doc.root.UrlAt(page.doc.canvas.Measurer(), first.PaintX + 7, first.PaintY + 3, control, url));
    auto* button = dynamic_cast<TImageFormControlObj*>(control);
    ASSERT_NE(button, nullptr);
    button->ImageClicked();
    // The nameless button gets its point set by hand and submits bare "x=" and "y=". Each click
    // sends exactly one submission.
    auto& nameless = ControlNumber<TImageFormControlObj>(page, 2);
    nameless.HitX = 1;
    nameless.HitY = 2;
    nameless.ImageClicked();
    ASSERT_EQ(page.doc.host.submissions.size(), 2u);
    EXPECT_EQ(page.doc.host.submissions[0].Results, (Lines{"q=v", "map.x=7", "map.y=3"}));
    EXPECT_EQ(page.doc.host.submissions[1].Results, (Lines{"q=v", "x=1", "y=2"}));
}

TEST(Forms, SizesComeFromTheFixedFont) {
    // The test measurer's 10 pt: advance 7, height 13.
    ReadPage page("<INPUT SIZE=10><INPUT TYPE=submit><INPUT TYPE=checkbox><INPUT TYPE=radio>"
                  "<SELECT MULTIPLE><OPTION>abcde<OPTION>b</SELECT><SELECT SIZE=4><OPTION>a</SELECT>"
                  "<SELECT><OPTION>a</SELECT><TEXTAREA ROWS=2 COLS=10></TEXTAREA><TEXTAREA ROWS=2 COLS=10 WRAP=soft>"
                  "</TEXTAREA>");
    // Width and Height are only meaningful after MeasureForLayout, so every control is measured
    // first.
    for (TFormControlObj* control : page.doc.root.ControlList) control->MeasureForLayout(page.doc.canvas.Measurer());
    using Size = std::pair<int, int>;
    std::vector<Size> sizes;
    for (TFormControlObj* control : page.doc.root.ControlList) sizes.emplace_back(control->Width(), control->Height());
    // Where sizes are written as sums, 7 and 13 are the font's advance and height. For the
    // MULTIPLE list, 7 * 5 is the five letters of "abcde" and 13 * 2 its two options; the SIZE=4
    // list takes 13 * 4. The WRAP=soft memo is 16 pixels shorter than the plain one.
    EXPECT_EQ(sizes, (std::vector<Size>{{75, 20},
                                        {62, 21},
                                        {13, 13},
                                        {13, 14},
                                        {7 * 5 + 15 + 4, 13 * 2 + 4},
                                        {7 * 3 + 15 + 4, 13 * 4 + 4},
                                        {7 * 3 + 30 + 4, 13 + 8},
                                        {75 + 16 + 4, 31 + 16 + 4},
                                        {75 + 16 + 4, 31 + 4}}));
    EXPECT_TRUE(page.doc.root.ControlList[2]->SitsOnBaseline());
    // Numbers past any page stop at the largest size anything takes.
    ReadPage huge("<INPUT SIZE=2000000000><TEXTAREA ROWS=2000000000 COLS=2000000000></TEXTAREA>"
                  "<SELECT SIZE=2000000000><OPTION>a</SELECT>");
    for (TFormControlObj* control : huge.doc.root.ControlList) {
        control->MeasureForLayout(huge.doc.canvas.Measurer());
        EXPECT_LE(control->Width(), kMaxAttributePixels);
        EXPECT_LE(control->Height(), kMaxAttributePixels);
    }
    EXPECT_EQ(huge.doc.root.ControlList[1]->Height(), kMaxAttributePixels);
    // Unlike the check box, the edit box does not sit on the baseline.
    EXPECT_FALSE(page.doc.root.ControlList[0]->SitsOnBaseline());
}

TEST(Forms, ChecksSitOnTheBaselineOthersOnTheDescentLine) {
    ReadPage page("x<INPUT TYPE=checkbox>y<INPUT SIZE=2>");
    // 16 px text with descent 4: the check box's 13 px stand on the
    // baseline and fit; the edit box's 20 px stand on the descent line and
    // make 2 px of room above the 18 px line.
    EXPECT_EQ(page.doc.Layout(400),
              "TSection y=0 flow=20 paint=20 cursors=0+4\n"
              "  line y=0 x=0 w=48 h=2+18+0 d=4 'x[ctl 13x13]y[ctl 19x20]'\n");
}

// The page is laid out for the screen first, then copied into a printing section list that is laid
// out and painted by itself on a printing test canvas.
TEST(Forms, PrintedControlsShowTheirState) {
    ReadPage page("<INPUT VALUE=typed><INPUT TYPE=password VALUE=secret><INPUT TYPE=submit VALUE=Go>"
                  "<SELECT><OPTION>one<OPTION SELECTED>two</SELECT>"
                  "<SELECT SIZE=2><OPTION>l1<OPTION>l2<OPTION>l3</SELECT>"
                  "<TEXTAREA ROWS=2>m1\nm2\nm3</TEXTAREA><INPUT TYPE=checkbox CHECKED>");
    page.doc.Layout(2000);
    TSectionList copy(page.doc.root);
    copy.Printing = true;
    int maxWidth = 0;
    int cursor = 0;
    copy.LayoutDocument(page.doc.canvas.Measurer(), 0, 2000, maxWidth, cursor);
    platform::TestCanvas printer(true);
    copy.PaintDocument(printer, platform::Rect{0, 0, 2000, 400}, 2000, 0, 0);
    const std::string drawn = printer.Dump();
    // Each control prints its current state. The password shows one asterisk per character, the
    // combo shows its selected option, the SIZE=2 list and ROWS=2 memo show only their first two
    // rows, and the unselected or hidden text must not appear.
    for (const char* text : {"'typed'", "'******'", "'Go'", "'two'", "'l1'", "'l2'", "'m1'", "'m2'"}) {
        EXPECT_NE(drawn.find(text), std::string::npos) << text;
    }
    for (const char* text : {"'one'", "'secret'", "'l3'", "'m3'"}) EXPECT_EQ(drawn.find(text), std::string::npos) << text;
    EXPECT_NE(drawn.find("line"), std::string::npos);  // the check mark
    // Printing placed no control of the screen's.
    for (TFormControlObj* control : page.doc.root.ControlList) EXPECT_FALSE(control->Placed);
}

}  // namespace
}  // namespace quillery
