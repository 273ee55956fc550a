// Forms: FORM starts a form of the root; INPUT, SELECT and TEXTAREA stand
// for controls, whose content (options, lines) is read here so that it
// never shows as page text.
//
// The controls themselves do not exist yet: where a control would be made
// and added to the open section (AddFormControl) nothing is added, and the
// content read is handed to FormContent, which drops it unless someone
// listens.  The forms work makes the control at FormControl and gives it
// the content in place of FormContent.
#include <algorithm>
#include <memory>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/link_names.h"
#include "engine/readhtml/builder.h"

namespace quillery {
namespace {

// The option being read: its text (at most kMaxOptionText characters),
// VALUE and SELECTED.
struct PendingOption {
    bool open = false;
    SelectOption option;
};

void FinishOption(PendingOption& pending, SelectContent& content) {
    if (!pending.open) return;
    pending.open = false;
    pending.option.Text = TrimBlanks(pending.option.Text);
    if (!pending.option.Text.empty()) content.Options.push_back(std::move(pending.option));
    pending.option = SelectOption{};
}

void StartOption(PendingOption& pending, const TAttributeList& attributes) {
    pending.open = true;
    pending.option.Selected = attributes.Find(SelectedSy) != nullptr;
    if (const TAttribute* value = attributes.Find(ValueSy)) pending.option.Value = value->Name.substr(0, kMaxOptionText);
}

}  // namespace

// The symbol stays current: SELECT and TEXTAREA leave their own end as it.
void THtmlBuilder::FormControl(Sy symbol, int level) {
    switch (symbol) {
        case Sy::Form:
            root_.FormList.push_back(std::make_unique<ThtmlForm>());
            CurrentForm = root_.FormList.back().get();
            return;
        case Sy::FormEnd: CurrentForm = nullptr; return;
        case Sy::Input: EnsureSection(level); return;
        case Sy::Select:
            EnsureSection(level);
            ParseSelect();
            return;
        case Sy::TextArea:
            EnsureSection(level);
            ParseTextArea();
            return;
        default: return;
    }
}

// Until the closing SELECT: OPTION and closing OPTION finish the option
// being read; text inside an option is its text.
void THtmlBuilder::ParseSelect() {
    SelectContent content;
    PendingOption pending;
    Next();
    while (Sym() != Sy::SelectEnd && Sym() != Sy::Eof) {
        if (Sym() == Sy::Option || Sym() == Sy::OptionEnd) {
            FinishOption(pending, content);
            if (Sym() == Sy::Option) StartOption(pending, Scanner.Attributes);
        } else if (Sym() == Sy::Text && pending.open) {
            std::string& text = pending.option.Text;
            text += Scanner.TokenText.substr(0, kMaxOptionText - std::min(text.size(), kMaxOptionText));
        }
        Next();
    }
    FinishOption(pending, content);
    if (FormContent.Select) FormContent.Select(std::move(content));
}

// Until "</textarea": every line end passes a line; a last line that is not
// empty is passed too.  Blanks stay as written.
void THtmlBuilder::ParseTextArea() {
    TextAreaContent content;
    std::string line;
    Scanner.NextTextAreaSymbol();
    while (Sym() != Sy::TextAreaEnd && Sym() != Sy::Eof) {
        if (Sym() == Sy::Eol) {
            content.Lines.push_back(std::move(line));
            line.clear();
        } else {
            line += Scanner.TokenText;
        }
        Scanner.NextTextAreaSymbol();
    }
    if (Sym() == Sy::TextAreaEnd) Scanner.SkipPastTagEnd();
    if (!line.empty()) content.Lines.push_back(std::move(line));
    if (FormContent.TextArea) FormContent.TextArea(std::move(content));
}

}  // namespace quillery
