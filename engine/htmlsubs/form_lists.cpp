// List boxes and drop-down lists: the options a SELECT gave, which of
// them are selected, their size from the longest option, and one
// submission line for each selected option.
#include <algorithm>

#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/attributes.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

constexpr int kListPadWidth = 15;
constexpr int kComboPadWidth = 30;
constexpr int kComboPadHeight = 8;
constexpr int kBorder = 2;  // each side of a list's client area

int RowsOf(const TAttributeList& attributes) {
    const TAttribute* size = attributes.Find(SizeSy);
    return size != nullptr && size->Value > 0 ? size->Value : -1;
}

}  // namespace

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& root, const TAttributeList& attributes)
    : TListBoxFormControlObj(root, attributes, false) {}

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& root, const TAttributeList& attributes, bool combo)
    : TWidgetFormControl(root, attributes, 1, 1),
      Rows(RowsOf(attributes)),
      Multiple(!combo && attributes.Find(MultipleSy) != nullptr) {
    using platform::FormWidgetKind;
    MakeWidget(combo ? FormWidgetKind::ComboBox : Multiple ? FormWidgetKind::MultiListBox : FormWidgetKind::ListBox);
}

void TListBoxFormControlObj::AddOption(const std::string& text, const std::string& value, bool selected) {
    OptionTexts.push_back(text);
    Options.push_back(TOptionObj{value, selected});
    selected_.push_back(false);
    MaxChars = std::max(MaxChars, static_cast<int>(text.size()));
}

bool TListBoxFormControlObj::ItemSelected(int index) const {
    if (index < 0 || index >= static_cast<int>(selected_.size())) return false;
    return widget_ ? widget_->ItemSelected(index) : selected_[static_cast<std::size_t>(index)];
}

// One selection only, but in a MULTIPLE list: selecting an item drops the
// one selected before.
void TListBoxFormControlObj::SetItemSelected(int index, bool selected) {
    if (index < 0 || index >= static_cast<int>(selected_.size())) return;
    if (selected && !Multiple) std::fill(selected_.begin(), selected_.end(), false);
    selected_[static_cast<std::size_t>(index)] = selected;
    if (!widget_) return;
    if (Multiple) widget_->SetItemSelected(index, selected);
    else widget_->SetSelectedIndex(selected ? index : -1);
}

std::vector<std::string> TListBoxFormControlObj::WidgetItems() const {
    std::vector<std::string> items;
    items.reserve(OptionTexts.size());
    for (const std::string& text : OptionTexts) items.push_back(text);
    return items;
}

// Items anew from the options; a single-selection list takes the last
// option the page selected, the first when it selected none.
void TListBoxFormControlObj::ResetToDefault() {
    if (widget_) widget_->SetItems(WidgetItems());
    std::fill(selected_.begin(), selected_.end(), false);
    if (!Multiple && widget_) widget_->SetSelectedIndex(-1);
    int last = -1;
    for (std::size_t i = 0; i < Options.size(); ++i) {
        if (!Options[i].Selected) continue;
        if (Multiple) SetItemSelected(static_cast<int>(i), true);
        last = static_cast<int>(i);
    }
    if (!Multiple && !Options.empty()) SetItemSelected(std::max(last, 0), true);
    topItem_ = 0;
    if (widget_) widget_->SetTopItem(0);
}

void TListBoxFormControlObj::MeasureForLayout(platform::TextMeasurer& measurer) {
    const platform::Font& font = UseFixedFont(measurer);
    const int rows = Rows > 0 ? Rows : std::clamp(static_cast<int>(Options.size()), 1, kMaxAutoRows);
    SetSize(std::int64_t{font.Advance(U'A')} * MaxChars + kListPadWidth + 2 * kBorder,
            std::int64_t{font.Metrics().height} * rows + 2 * kBorder);
}

// "name=" and the VALUE (the text when the VALUE is empty) of each
// selected option, in option order.
bool TListBoxFormControlObj::GetSubmission(int index, std::string& line) {
    if (index < 0 || index >= static_cast<int>(Options.size())) return false;
    if (!ItemSelected(index)) return true;
    const std::size_t i = static_cast<std::size_t>(index);
    line = Name + "=" + (Options[i].Value.empty() ? OptionTexts[i] : Options[i].Value);
    return true;
}

TComboFormControlObj::TComboFormControlObj(TSectionList& root, const TAttributeList& attributes)
    : TListBoxFormControlObj(root, attributes, true) {}

void TComboFormControlObj::MeasureForLayout(platform::TextMeasurer& measurer) {
    const platform::Font& font = UseFixedFont(measurer);
    SetSize(font.Advance(U'A') * MaxChars + kComboPadWidth + 2 * kBorder,
            font.Metrics().height + kComboPadHeight);
}

}  // namespace quillery
