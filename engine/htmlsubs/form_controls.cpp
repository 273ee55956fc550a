// The controls with a single value: the windowed base, edit boxes,
// buttons, check boxes, radio buttons, hidden fields and image buttons.
#include "engine/htmlsubs/form_controls.h"

#include <algorithm>

#include "engine/htmlsubs/form.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/attributes.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

// Starting pixel size for edit boxes and buttons. An edit box's MeasureForLayout replaces only the
// width and keeps this height. A button's MeasureForLayout replaces both.
constexpr int kEditWidth = 120;
constexpr int kEditHeight = 20;
// Check boxes are 13 by 13 and radio buttons 13 by 14. Neither class measures itself in this file,
// so these stay their sizes.
constexpr int kCheckSize = 13;
constexpr int kRadioWidth = 13;
constexpr int kRadioHeight = 14;
// Added to a button's caption width and font height. For example, a 40-pixel caption in a
// 16-pixel-high font gives a 60 by 24 button.
constexpr int kButtonTextPadWidth = 20;
constexpr int kButtonTextPadHeight = 8;

// Gives the attribute's text (its Name field). An absent attribute and an empty one both give an
// empty string, so callers cannot tell them apart.
std::string AttributeText(const TAttributeList& attributes, Symbol which) {
    const TAttribute* attribute = attributes.Find(which);
    return attribute != nullptr ? attribute->Name : std::string();
}

// Gives the attribute's number (its Value field), or `absent` when the attribute is not in the
// list.
int AttributeNumber(const TAttributeList& attributes, Symbol which, int absent) {
    const TAttribute* attribute = attributes.Find(which);
    return attribute != nullptr ? attribute->Value : absent;
}

// Nothing is escaped: name "q" and value "a b" give "q=a b".
std::string NameValueLine(const std::string& name, const std::string& value) { return name + "=" + value; }

}  // namespace

// ---- The windowed base.

TWidgetFormControl::TWidgetFormControl(TSectionList& root, const TAttributeList& attributes, int width, int height)
    : root_(root), width_(width), height_(height) {
    // Name and Value are assigned in the body because they are not members of this class but of
    // the base TFormControlObj.
    Name = AttributeText(attributes, NameSy);
    Value = AttributeText(attributes, ValueSy);
}

// The host may return no widget, and then the control keeps all its state itself. A new widget
// waits hidden at kStartY until Place shows it. The event lambdas capture `this`; the widget is
// owned through widget_, so it goes away with the control.
void TWidgetFormControl::MakeWidget(platform::FormWidgetKind kind) {
    widget_ = root_.Host().MakeFormWidget(kind);
    if (!widget_) return;
    widget_->SetBounds(platform::Rect{0, kStartY, width_, height_});
    widget_->Hide();
    // The lambdas call the virtual Clicked, EnterPressed and FocusChanged when an event arrives,
    // long after construction, so the subclasses' overrides are the ones that run.
    widget_->SetEvents(platform::FormWidgetEvents{[this] { Clicked(); }, [this] { EnterPressed(); },
                                                  [this](bool gained) { FocusChanged(gained); }});
}

// Clamps in 64 bits before narrowing to int, so a huge SIZE times a font advance cannot overflow.
// A width of 0 or less becomes 1.
void TWidgetFormControl::SetSize(std::int64_t width, std::int64_t height) {
    width_ = static_cast<int>(std::clamp<std::int64_t>(width, 1, kMaxAttributePixels));
    height_ = static_cast<int>(std::clamp<std::int64_t>(height, 1, kMaxAttributePixels));
}

// The face is the root's PreFontName at kFixedPoints. The reference is the one the measurer
// returns, not a copy held here.
const platform::Font& TWidgetFormControl::FixedFont(platform::TextMeasurer& measurer) const {
    platform::FontDescription description;
    description.face = root_.PreFontName;
    description.points = kFixedPoints;
    return measurer.GetFont(description);
}

const platform::Font& TWidgetFormControl::UseFixedFont(platform::TextMeasurer& measurer) {
    const platform::Font& font = FixedFont(measurer);
    // The widget takes the font's native id and its size in pixels, converted from points.
    if (widget_) widget_->SetFont(font.NativeId(), platform::PointsToPixels(font.Description().points));
    return font;
}

void TWidgetFormControl::Place(int x, int y) {
    // Without a widget nothing is placed; such a control is only drawn by PaintPrinted.
    if (!widget_) return;
    widget_->SetBounds(platform::Rect{x, y, width_, height_});
    widget_->Show();
}

void TWidgetFormControl::Hide() {
    if (widget_) widget_->Hide();
}

bool TWidgetFormControl::HasFocus() const { return widget_ && widget_->Focused(); }

void TWidgetFormControl::FocusChanged(bool gained) {
    // Focus changes are ignored while printing. Gaining focus reports this control to the root as
    // entered; losing it makes the root show its controls.
    if (root_.Printing) return;
    if (gained) root_.ControlEntered(*this);
    else root_.ShowControls();
}

// ---- Edit boxes.

TEditFormControlObj::TEditFormControlObj(TSectionList& root, const TAttributeList& attributes, bool password)
    : TWidgetFormControl(root, attributes, kEditWidth, kEditHeight),
      Size(AttributeNumber(attributes, SizeSy, kDefaultSize)),
      MaxLength(std::max(0, AttributeNumber(attributes, MaxLengthSy, 0))),
      Password(password),
      text_(Value) {
    // A SIZE of zero or below, or no SIZE at all, gives 20 characters.
    if (Size <= 0) Size = kDefaultSize;
    MakeWidget(password ? platform::FormWidgetKind::Password : platform::FormWidgetKind::Edit);
    // MaxLength was clamped to at least 0 in the initialiser, so the widget never gets a negative
    // limit.
    if (widget_) widget_->SetMaxLength(MaxLength);
    // SetText runs after MakeWidget so that the widget, if any, receives the VALUE, cut to
    // MaxLength.
    SetText(Value);
}

// With a widget the reader's edits live there, so the text is read back from it; text_ is only the
// fallback.
std::string TEditFormControlObj::Text() const {
    return widget_ ? widget_->Text() : text_;
}

void TEditFormControlObj::SetText(const std::string& utf8) {
    // MaxLength 0 means no limit. Otherwise the text is cut to the length Utf8Prefix gives for
    // MaxLength.
    text_ = MaxLength > 0 ? utf8.substr(0, Utf8Prefix(utf8, static_cast<std::size_t>(MaxLength))) : utf8;
    if (widget_) widget_->SetText(text_);
}

void TEditFormControlObj::MeasureForLayout(platform::TextMeasurer& measurer) {
    // The width is the advance of 'A' times Size, plus 5. For example, an advance of 7 and Size 20
    // give 145. The height stays as it was.
    SetSize(std::int64_t{UseFixedFont(measurer).Advance(U'A')} * Size + 5, Height());
}

void TEditFormControlObj::ResetToDefault() { SetText(Value); }

// Yields exactly one line, at index 0, and returns false for any other index to end the walk.
bool TEditFormControlObj::GetSubmission(int index, std::string& line) {
    if (index != 0) return false;
    line = NameValueLine(Name, Text());
    return true;
}

void TEditFormControlObj::EnterPressed() {
    if (Form != nullptr) Form->EnterPressed();
}

// ---- Buttons.

TButtonFormControlObj::TButtonFormControlObj(TSectionList& root, const TAttributeList& attributes, ButtonKind kind)
    : TWidgetFormControl(root, attributes, kEditWidth, kEditHeight),
      Kind(kind),
      OnClickText(AttributeText(attributes, OnClickSy)) {
    // The caption is set only after MakeWidget succeeds; with no widget, Caption() is still used
    // for measuring and printing.
    MakeWidget(platform::FormWidgetKind::Button);
    if (widget_) widget_->SetText(Caption());
}

std::string TButtonFormControlObj::Caption() const {
    // A non-empty VALUE is the caption for every kind of button. The kind only chooses the
    // default.
    if (!Value.empty()) return Value;
    switch (Kind) {
        case ButtonKind::Submit: return "Submit";
        case ButtonKind::Reset: return "Reset";
        case ButtonKind::Button: return "Button";
    }
    return {};
}

void TButtonFormControlObj::MeasureForLayout(platform::TextMeasurer& measurer) {
    const platform::Font& font = UseFixedFont(measurer);
    SetSize(font.TextWidth(Utf8Text(Caption())) + kButtonTextPadWidth,
            font.Metrics().height + kButtonTextPadHeight);
}

void TButtonFormControlObj::Click() {
    // ONCLICK goes to the host first, then the form acts. A plain Button, or one outside a form,
    // does nothing more. A Submit button passes its own name=value line, or an empty string when
    // it has no NAME.
    root_.Host().ObjectClicked(*this, OnClickText);
    if (Form == nullptr) return;
    if (Kind == ButtonKind::Reset) Form->Reset();
    else if (Kind == ButtonKind::Submit) Form->Submit(Name.empty() ? std::string() : NameValueLine(Name, Value));
}

// ---- Check boxes and radio buttons.

TCheckFormControl::TCheckFormControl(TSectionList& root, const TAttributeList& attributes, int width, int height)
    : TWidgetFormControl(root, attributes, width, height),
      InitialChecked(attributes.Find(CheckedSy) != nullptr),
      OnClickText(AttributeText(attributes, OnClickSy)),
      checked_(InitialChecked) {}

// Reads the widget when there is one, because the reader toggles the check there.
bool TCheckFormControl::Checked() const { return widget_ ? widget_->Checked() : checked_; }

// Sets both the stored check and the widget, so they agree whichever one is read later.
void TCheckFormControl::SetChecked(bool checked) {
    checked_ = checked;
    if (widget_) widget_->SetChecked(checked);
}

bool TCheckFormControl::GetSubmission(int index, std::string& line) {
    if (index != 0) return false;
    // An unchecked control still returns true but leaves `line` as it was.
    if (Checked()) line = NameValueLine(Name, Value);
    return true;
}

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList& root, const TAttributeList& attributes)
    : TCheckFormControl(root, attributes, kCheckSize, kCheckSize) {
    // This must run before any submission, since an unchecked-to-checked box with no VALUE submits
    // "name=On".
    if (Value.empty()) Value = "On";
    MakeWidget(platform::FormWidgetKind::CheckBox);
    // The base constructor set checked_ before any widget existed, so the widget gets the initial
    // check here.
    SetChecked(InitialChecked);
}

void TCheckBoxFormControlObj::Click() {
    // Click turns the check over itself. Clicked, below, does not, because the widget has already
    // turned it.
    SetChecked(!Checked());
    root_.Host().ObjectClicked(*this, OnClickText);
}

// The widget has turned its check over already.
void TCheckBoxFormControlObj::Clicked() { root_.Host().ObjectClicked(*this, OnClickText); }

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList& root, const TAttributeList& attributes)
    : TCheckFormControl(root, attributes, kRadioWidth, kRadioHeight) {
    MakeWidget(platform::FormWidgetKind::RadioButton);
    SetChecked(InitialChecked);
}

void TRadioButtonFormControlObj::Click() {
    // A click can only check a radio button. The form then unchecks the others in its group,
    // before ONCLICK is reported.
    SetChecked(true);
    if (Form != nullptr) Form->RadioClicked(*this);
    root_.Host().ObjectClicked(*this, OnClickText);
}

// ---- Hidden fields and image buttons.

TWindowlessFormControl::TWindowlessFormControl(const TAttributeList& attributes) {
    Name = AttributeText(attributes, NameSy);
    Value = AttributeText(attributes, ValueSy);
}

bool THiddenFormControlObj::GetSubmission(int index, std::string& line) {
    if (index != 0) return false;
    line = NameValueLine(Name, Value);
    return true;
}

// Copies the hit-test point into the click being submitted, then submits without a button line.
// The image adds its own lines through GetSubmission.
void TImageFormControlObj::ImageClicked() {
    ClickX = HitX;
    ClickY = HitY;
    if (Form != nullptr) Form->Submit();
}

// "name.x=X" and "name.y=Y" (no "name." without a NAME); the click is
// used up by the submission that reports it.
bool TImageFormControlObj::GetSubmission(int index, std::string& line) {
    // ClickX below 0 means no click is pending, so there are no lines at all. Index 1 clears the
    // click, so a later submission without a click reports none. For example, Name "map" and a hit
    // at (12,7) give "map.x=12", then "map.y=7".
    if (ClickX < 0 || index > 1) return false;
    const std::string prefix = Name.empty() ? std::string() : Name + ".";
    if (index == 0) {
        line = prefix + "x=" + std::to_string(ClickX);
    } else {
        line = prefix + "y=" + std::to_string(ClickY);
        ClickX = -1;
        ClickY = -1;
    }
    return true;
}

}  // namespace quillery
