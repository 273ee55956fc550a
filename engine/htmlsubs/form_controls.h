#pragma once
// The form controls of a page: edit and password boxes, buttons, check
// boxes, radio buttons, hidden fields, image buttons, list boxes, drop-down
// lists and memos.  Each keeps its own state (text, checks, selection),
// so a document with no window (the default host makes no widgets) still
// measures, submits and resets its forms; when the host gives a widget,
// the widget holds the state the reader changes and the control reads it
// back from there.
//
// Sizes come from the font at each layout (MeasureForLayout): edit boxes,
// memos and lists use the document's fixed-pitch face at 10 points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/htmlsubs/form_control.h"
#include "platform/core/form_widgets.h"

namespace quillery {

class TAttributeList;
class TSectionList;

// A control that may have a window: its size, its widget (none without a
// window) placed on the paint panel, and the widget's events.
class TWidgetFormControl : public TFormControlObj {
public:
    static constexpr int kFixedPoints = 10;
    static constexpr int kStartY = -400;  // where a new widget waits, hidden

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool HasWindow() const override { return widget_ != nullptr; }
    void Place(int x, int y) override;
    void Hide() override;
    bool HasFocus() const override;
    platform::FormWidget* Widget() const { return widget_.get(); }
    TSectionList& Root() const { return root_; }

protected:
    // NAME and VALUE from the attributes.
    TWidgetFormControl(TSectionList& root, const TAttributeList& attributes, int width, int height);
    // Asks the host for a widget of `kind` and hears its events.
    void MakeWidget(platform::FormWidgetKind kind);
    // Sizes from page numbers (SIZE, ROWS, COLS) are kept within
    // kMaxAttributePixels, however large the numbers.
    void SetSize(std::int64_t width, std::int64_t height);
    // The document's fixed-pitch face at 10 points; UseFixedFont also gives
    // it to the widget, so that the widget shows what was measured.
    const platform::Font& FixedFont(platform::TextMeasurer& measurer) const;
    const platform::Font& UseFixedFont(platform::TextMeasurer& measurer);
    // A button, check box or radio button was clicked; Enter in an edit box.
    virtual void Clicked() {}
    virtual void EnterPressed() {}

    TSectionList& root_;
    std::unique_ptr<platform::FormWidget> widget_;

private:
    void FocusChanged(bool gained);

    int width_;
    int height_;
};

// INPUT TYPE=text, password, absent or not known.
class TEditFormControlObj : public TWidgetFormControl {
public:
    static constexpr int kDefaultSize = 20;
    TEditFormControlObj(TSectionList& root, const TAttributeList& attributes, bool password);

    int Size;           // SIZE: characters wide
    int MaxLength = 0;  // MAXLENGTH (0: none)
    bool Password;

    std::string Text() const;
    void SetText(const std::string& utf8);

    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;
    void MeasureForLayout(platform::TextMeasurer& measurer) override;
    void ResetToDefault() override;
    bool GetSubmission(int index, std::string& line) override;

protected:
    void EnterPressed() override;

private:
    std::string text_;
};

// INPUT TYPE=submit, reset or button.
class TButtonFormControlObj : public TWidgetFormControl {
public:
    enum class ButtonKind { Submit, Reset, Button };
    TButtonFormControlObj(TSectionList& root, const TAttributeList& attributes, ButtonKind kind);

    ButtonKind Kind;
    std::string OnClickText;  // ONCLICK
    // VALUE, else "Submit", "Reset" or "Button".
    std::string Caption() const;
    // What a click does: OnObjectClick, then reset or submit.
    void Click();

    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;
    void MeasureForLayout(platform::TextMeasurer& measurer) override;

protected:
    void Clicked() override { Click(); }
};

// Check boxes and radio buttons: a check that the page sets and the reader
// toggles, and its ONCLICK.
class TCheckFormControl : public TWidgetFormControl {
public:
    bool InitialChecked;      // CHECKED
    std::string OnClickText;  // ONCLICK

    bool Checked() const;
    void SetChecked(bool checked);

    bool SitsOnBaseline() const override { return true; }
    void ResetToDefault() override { SetChecked(InitialChecked); }
    bool GetSubmission(int index, std::string& line) override;

protected:
    TCheckFormControl(TSectionList& root, const TAttributeList& attributes, int width, int height);

private:
    bool checked_ = false;
};

// INPUT TYPE=checkbox: VALUE defaults to "On".
class TCheckBoxFormControlObj : public TCheckFormControl {
public:
    TCheckBoxFormControlObj(TSectionList& root, const TAttributeList& attributes);
    // A click by the reader: the check turns over, then OnObjectClick.
    void Click();
    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;

protected:
    void Clicked() override;
};

// INPUT TYPE=radio: VALUE has no default.
class TRadioButtonFormControlObj : public TCheckFormControl {
public:
    TRadioButtonFormControlObj(TSectionList& root, const TAttributeList& attributes);
    // A click by the reader: checked, the rest of its group unchecked, then
    // OnObjectClick.
    void Click();
    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;

protected:
    void Clicked() override { Click(); }
};

// A control with no window and no place of its own in the text: NAME and
// VALUE only.
class TWindowlessFormControl : public TFormControlObj {
public:
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool Hidden() const override { return true; }
    void Place(int, int) override {}
    void Hide() override {}
    void PaintPrinted(platform::Canvas&, int, int) override {}

protected:
    explicit TWindowlessFormControl(const TAttributeList& attributes);
};

// INPUT TYPE=hidden: only its line in the submission.
class THiddenFormControlObj : public TWindowlessFormControl {
public:
    explicit THiddenFormControlObj(const TAttributeList& attributes) : TWindowlessFormControl(attributes) {}
    bool GetSubmission(int index, std::string& line) override;
};

// INPUT TYPE=image: shown as its image; a click on the image submits the
// form with the point clicked.
class TImageFormControlObj : public TWindowlessFormControl {
public:
    explicit TImageFormControlObj(const TAttributeList& attributes) : TWindowlessFormControl(attributes) {}
    int ClickX = -1;  // the point of the click being submitted; -1: none
    int ClickY = -1;
    int HitX = 0;     // the point the last hit test found inside the image
    int HitY = 0;

    // The image was clicked at (HitX, HitY): that point is submitted.
    void ImageClicked();
    bool GetSubmission(int index, std::string& line) override;
};

// An OPTION: its VALUE and whether the page selected it; its text is kept
// beside it.
struct TOptionObj {
    std::string Value;
    bool Selected = false;
};

// SELECT with MULTIPLE or a SIZE above 1.
class TListBoxFormControlObj : public TWidgetFormControl {
public:
    static constexpr int kMinMaxChars = 3;
    static constexpr int kMaxAutoRows = 8;
    TListBoxFormControlObj(TSectionList& root, const TAttributeList& attributes);

    int Rows;            // SIZE, else -1
    int MaxChars = kMinMaxChars;  // the longest option's characters, at least 3
    bool Multiple;       // MULTIPLE
    std::vector<std::string> OptionTexts;
    std::vector<TOptionObj> Options;

    void AddOption(const std::string& text, const std::string& value, bool selected);
    bool ItemSelected(int index) const;
    void SetItemSelected(int index, bool selected);
    // The first item shown.
    int TopItem() const { return topItem_; }

    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;
    void MeasureForLayout(platform::TextMeasurer& measurer) override;
    void ResetToDefault() override;
    bool GetSubmission(int index, std::string& line) override;

protected:
    // The combo's constructor: one selection, a drop-down widget.
    TListBoxFormControlObj(TSectionList& root, const TAttributeList& attributes, bool combo);
    // The items' texts for the widget.
    std::vector<std::string> WidgetItems() const;

private:
    std::vector<bool> selected_;
    int topItem_ = 0;
};

// Any other SELECT: a drop-down list without typing.
class TComboFormControlObj : public TListBoxFormControlObj {
public:
    TComboFormControlObj(TSectionList& root, const TAttributeList& attributes);
    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;
    void MeasureForLayout(platform::TextMeasurer& measurer) override;
};

// TEXTAREA.
class TTextAreaFormControlObj : public TWidgetFormControl {
public:
    static constexpr int kDefaultRows = 5;
    static constexpr int kDefaultCols = 30;
    TTextAreaFormControlObj(TSectionList& root, const TAttributeList& attributes);

    int Rows;   // ROWS
    int Cols;   // COLS
    bool Wrap;  // WRAP=soft or WRAP=hard
    std::vector<std::string> InitialLines;

    void AddLine(const std::string& line);
    // The lines as they stand now.
    std::vector<std::string> Lines() const;

    void PaintPrinted(platform::Canvas& canvas, int x, int y) override;
    void MeasureForLayout(platform::TextMeasurer& measurer) override;
    void ResetToDefault() override;
    bool GetSubmission(int index, std::string& line) override;

private:
    std::vector<std::string> submitting_;  // the lines a submission walks, taken at index 0
};

}  // namespace quillery
