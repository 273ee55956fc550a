// Forms: FORM starts a form of the root; INPUT, SELECT and TEXTAREA make
// their controls in the open section, under the open form (an implicit
// form when none is open), and the options of a SELECT and the lines of a
// TEXTAREA go to their control, never into the page's text.
#include <algorithm>
#include <memory>

#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/link_names.h"
#include "engine/readhtml/builder.h"

namespace quillery {
namespace {

// The option being read: its text (at most kMaxOptionText characters),
// VALUE and SELECTED.
struct PendingOption {
    bool open = false;
    std::string text;
    std::string value;
    bool selected = false;
};

void FinishOption(PendingOption& pending, TListBoxFormControlObj* list) {
    if (!pending.open) return;
    pending.open = false;
    const std::string text = TrimBlanks(pending.text);
    if (!text.empty() && list != nullptr) list->AddOption(text, pending.value, pending.selected);
    pending = PendingOption{};
}

void StartOption(PendingOption& pending, const TAttributeList& attributes) {
    pending.open = true;
    pending.selected = attributes.Find(SelectedSy) != nullptr;
    if (const TAttribute* value = attributes.Find(ValueSy)) pending.value = value->Name.substr(0, kMaxOptionText);
}

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The control an INPUT's TYPE asks for; an image button is made apart.
std::unique_ptr<TFormControlObj> MakeInput(TSectionList& root, const TAttributeList& attributes,
                                           const std::string& type) {
    using ButtonKind = TButtonFormControlObj::ButtonKind;
    if (type == "submit") return std::make_unique<TButtonFormControlObj>(root, attributes, ButtonKind::Submit);
    if (type == "reset") return std::make_unique<TButtonFormControlObj>(root, attributes, ButtonKind::Reset);
    if (type == "button") return std::make_unique<TButtonFormControlObj>(root, attributes, ButtonKind::Button);
    if (type == "checkbox") return std::make_unique<TCheckBoxFormControlObj>(root, attributes);
    if (type == "radio") return std::make_unique<TRadioButtonFormControlObj>(root, attributes);
    if (type == "hidden") return std::make_unique<THiddenFormControlObj>(attributes);
    return std::make_unique<TEditFormControlObj>(root, attributes, type == "password");
}

}  // namespace

// The symbol stays current: SELECT and TEXTAREA leave their own end as it.
void THtmlBuilder::FormControl(Sy symbol, int level) {
    switch (symbol) {
        case Sy::Form:
            root_.FormList.push_back(std::make_unique<ThtmlForm>(root_, &Scanner.Attributes));
            CurrentForm = root_.FormList.back().get();
            return;
        case Sy::FormEnd: CurrentForm = nullptr; return;
        case Sy::Input: Input(level); return;
        case Sy::Select: {
            EnsureSection(level);
            std::unique_ptr<TListBoxFormControlObj> list;
            if (Scanner.Attributes.Find(MultipleSy) != nullptr ||
                (Scanner.Attributes.Find(SizeSy) != nullptr && Scanner.Attributes.Find(SizeSy)->Value > 1)) {
                list = std::make_unique<TListBoxFormControlObj>(root_, Scanner.Attributes);
            } else {
                list = std::make_unique<TComboFormControlObj>(root_, Scanner.Attributes);
            }
            TListBoxFormControlObj& control = *list;
            AddControl(std::move(list));
            ParseSelect(&control);
            return;
        }
        case Sy::TextArea: {
            EnsureSection(level);
            auto memo = std::make_unique<TTextAreaFormControlObj>(root_, Scanner.Attributes);
            TTextAreaFormControlObj& control = *memo;
            AddControl(std::move(memo));
            ParseTextArea(&control);
            return;
        }
        default: return;
    }
}

void THtmlBuilder::Input(int level) {
    EnsureSection(level);
    const TAttribute* typeAttribute = Scanner.Attributes.Find(TypeSy);
    const std::string type = typeAttribute != nullptr ? LowerAscii(typeAttribute->Name) : std::string();
    if (type != "image") {
        AddControl(MakeInput(root_, Scanner.Attributes, type));
        return;
    }
    auto button = std::make_unique<TImageFormControlObj>(Scanner.Attributes);
    Section->AddImage(root_, Scanner.Attributes, CurrentCell).FormControl = button.get();
    AddControl(std::move(button));
}

// Into the open form (an implicit one when none is open) and the open
// section.
void THtmlBuilder::AddControl(std::unique_ptr<TFormControlObj> control) {
    if (CurrentForm == nullptr) {
        root_.FormList.push_back(std::make_unique<ThtmlForm>(root_));
        CurrentForm = root_.FormList.back().get();
    }
    CurrentForm->AddControl(*control, dynamic_cast<THiddenFormControlObj*>(control.get()) != nullptr);
    Section->AddFormControl(std::move(control));
}

// Until the closing SELECT: OPTION and closing OPTION finish the option
// being read; text inside an option is its text.
void THtmlBuilder::ParseSelect(TListBoxFormControlObj* list) {
    PendingOption pending;
    Next();
    while (Sym() != Sy::SelectEnd && Sym() != Sy::Eof) {
        if (Sym() == Sy::Option || Sym() == Sy::OptionEnd) {
            FinishOption(pending, list);
            if (Sym() == Sy::Option) StartOption(pending, Scanner.Attributes);
        } else if (Sym() == Sy::Text && pending.open) {
            std::string& text = pending.text;
            text += Scanner.TokenText.substr(0, kMaxOptionText - std::min(text.size(), kMaxOptionText));
        }
        Next();
    }
    FinishOption(pending, list);
    if (list != nullptr) list->ResetToDefault();
}

// Until "</textarea": every line end passes a line; a last line that is not
// empty is passed too.  Blanks stay as written.
void THtmlBuilder::ParseTextArea(TTextAreaFormControlObj* memo) {
    std::string line;
    const auto addLine = [memo](std::string& text) {
        if (memo != nullptr) memo->AddLine(text);
        text.clear();
    };
    Scanner.NextTextAreaSymbol();
    while (Sym() != Sy::TextAreaEnd && Sym() != Sy::Eof) {
        if (Sym() == Sy::Eol) addLine(line);
        else line += Scanner.TokenText;
        Scanner.NextTextAreaSymbol();
    }
    if (Sym() == Sy::TextAreaEnd) Scanner.SkipPastTagEnd();
    if (!line.empty()) addLine(line);
    if (memo != nullptr) memo->ResetToDefault();
}

}  // namespace quillery
