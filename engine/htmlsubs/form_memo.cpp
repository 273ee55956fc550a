// Memos (TEXTAREA): the page's lines, the reader's lines, and one
// submission line for each.
#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/attributes.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

constexpr int kMemoPad = 5;
constexpr int kScrollBar = 16;  // each scroll bar the memo shows, beside its client area
constexpr int kBorder = 2;      // each side

int Positive(const TAttributeList& attributes, Symbol which, int absent) {
    const TAttribute* attribute = attributes.Find(which);
    return attribute != nullptr && attribute->Value > 0 ? attribute->Value : absent;
}

bool Wraps(const TAttributeList& attributes) {
    const TAttribute* wrap = attributes.Find(WrapSy);
    if (wrap == nullptr) return false;
    std::string value;
    for (const char c : wrap->Name) value.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    return value == "soft" || value == "hard";
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        if (&line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList& root, const TAttributeList& attributes)
    : TWidgetFormControl(root, attributes, 1, 1),
      Rows(Positive(attributes, RowsSy, kDefaultRows)),
      Cols(Positive(attributes, ColsSy, kDefaultCols)),
      Wrap(Wraps(attributes)) {
    MakeWidget(platform::FormWidgetKind::Memo);
    if (widget_) widget_->SetWrap(Wrap);
}

void TTextAreaFormControlObj::AddLine(const std::string& line) { InitialLines.push_back(line); }

std::vector<std::string> TTextAreaFormControlObj::Lines() const {
    return widget_ ? SplitLines(widget_->Text()) : InitialLines;
}

void TTextAreaFormControlObj::ResetToDefault() {
    if (widget_) widget_->SetText(JoinLines(InitialLines));
}

void TTextAreaFormControlObj::MeasureForLayout(platform::TextMeasurer& measurer) {
    const platform::Font& font = UseFixedFont(measurer);
    // The rows and columns are the client area's: a wrapping memo has a
    // vertical bar beside it, another one both bars.
    SetSize(std::int64_t{font.Advance(U'A')} * Cols + kMemoPad + kScrollBar + 2 * kBorder,
            std::int64_t{font.Metrics().height} * Rows + kMemoPad + (Wrap ? 0 : kScrollBar) + 2 * kBorder);
}

// The lines are taken once, at index 0, and walked from there.
bool TTextAreaFormControlObj::GetSubmission(int index, std::string& line) {
    if (index == 0) submitting_ = Lines();
    if (index < 0 || index >= static_cast<int>(submitting_.size())) {
        submitting_.clear();
        return false;
    }
    line = Name + "=" + submitting_[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace quillery
