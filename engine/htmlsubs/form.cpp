/*
 * Keeps a form's Controls, the root's ControlList and each control's Form pointer consistent in
 * both directions. AddControl registers a control with both lists, and whichever of the form or
 * the control is destroyed first unlinks the other. Submission gathers each control's lines in
 * order, and Submit hands them to the document host together with the form's attributes. Radio
 * groups compare names case-folded, character by character over UTF-8.
 */
#include "engine/htmlsubs/form.h"

#include <algorithm>

#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/attributes.h"
#include "engine/latin1/case.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

std::string AttributeText(const TAttributeList& attributes, Symbol which) {
    const TAttribute* attribute = attributes.Find(which);
    // A missing attribute gives an empty string.
    return attribute != nullptr ? attribute->Name : std::string();
}

// Names are UTF-8: compared by their characters, case folded.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    const std::u32string left = Utf8Text(a);
    const std::u32string right = Utf8Text(b);
    // The four-iterator std::equal also requires equal lengths.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char32_t x, char32_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

ThtmlForm::ThtmlForm(TSectionList& root, const TAttributeList* attributes) : Root(root) {
    if (attributes == nullptr) return;
    // METHOD is cut to its first kMaxMethodLength bytes; with no METHOD, the default stays.
    if (const TAttribute* method = attributes->Find(MethodSy)) Method = method->Name.substr(0, kMaxMethodLength);
    Action = AttributeText(*attributes, ActionSy);
    Target = AttributeText(*attributes, TargetSy);
    EncType = AttributeText(*attributes, EncTypeSy);
}

ThtmlForm::~ThtmlForm() {
    // Only the back-pointers are cleared; the controls stay in the root's ControlList.
    for (TFormControlObj* control : Controls) control->Form = nullptr;
}

void ThtmlForm::AddControl(TFormControlObj& control, bool hidden) {
    control.Form = this;
    control.CountedVisible = !hidden;
    Controls.push_back(&control);
    Root.ControlList.push_back(&control);
    // CountedVisible records how the control was counted, so RemoveControl undoes exactly that.
    if (!hidden) ++NonHiddenCount;
}

void ThtmlForm::RemoveControl(TFormControlObj& control) {
    std::erase(Controls, &control);
    std::erase(Root.ControlList, &control);
    if (control.CountedVisible) --NonHiddenCount;
    control.Form = nullptr;
}

TFormControlObj::~TFormControlObj() {
    // Form is null when the form was destroyed first, and then nothing is unlinked.
    if (Form != nullptr) Form->RemoveControl(*this);
}

std::vector<std::string> ThtmlForm::Submission() const {
    std::vector<std::string> lines;
    for (TFormControlObj* control : Controls) {
        std::string line;
        // Asks for index 0, 1, ... until false; empty lines are dropped, and line is cleared
        // between calls.
        for (int index = 0; control->GetSubmission(index, line); ++index) {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

void ThtmlForm::Submit(const std::string& extra) {
    DocumentHost& host = Root.Host();
    if (!host.TakesSubmissions()) return;
    FormSubmission submission{Action, Target, EncType, Method, Submission()};
    // extra goes after every control's lines.
    if (!extra.empty()) submission.Results.push_back(extra);
    host.SubmitForm(submission);
}

void ThtmlForm::Reset() {
    for (TFormControlObj* control : Controls) control->ResetToDefault();
}

void ThtmlForm::RadioClicked(TFormControlObj& radio) {
    // A radio button without a name is in no group, so no other button is unchecked.
    if (radio.Name.empty()) return;
    for (TFormControlObj* control : Controls) {
        auto* other = dynamic_cast<TRadioButtonFormControlObj*>(control);
        if (other != nullptr && other != &radio && SameNameIgnoringCase(other->Name, radio.Name)) other->SetChecked(false);
    }
}

void ThtmlForm::EnterPressed() {
    // Only a form with exactly one non-hidden control submits on Enter; with two edit boxes, Enter
    // does nothing here.
    if (NonHiddenCount == 1) Submit();
}

}  // namespace quillery
