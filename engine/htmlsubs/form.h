#pragma once
// ThtmlForm: the controls of one FORM (or the implicit form of controls
// outside any FORM) and what is done with them together: the submission
// lines, submitting them through the document's host, going back to the
// page's values, radio groups, and Enter in a form of one field.
#include <string>
#include <vector>

#include "engine/htmlsubs/form_submission.h"

namespace quillery {

class TAttributeList;
class TFormControlObj;
class TSectionList;

class ThtmlForm {
public:
    static constexpr std::size_t kMaxMethodLength = 4;

    // A FORM's METHOD (its first 4 characters), ACTION, TARGET and ENCTYPE;
    // no attributes: the implicit form.  The root keeps it in its FormList.
    explicit ThtmlForm(TSectionList& root, const TAttributeList* attributes = nullptr);
    ThtmlForm(const ThtmlForm&) = delete;
    ThtmlForm& operator=(const ThtmlForm&) = delete;
    // Its controls no longer know it.
    ~ThtmlForm();

    TSectionList& Root;
    std::string Method = "Get";
    std::string Action;
    std::string Target;
    std::string EncType;
    std::vector<TFormControlObj*> Controls;  // in document order; owned by their sections
    int NonHiddenCount = 0;

    // A new control of the form (also listed by the root); it knows its form.
    void AddControl(TFormControlObj& control, bool hidden);
    // A control going away leaves the form and the root's list.
    void RemoveControl(TFormControlObj& control);
    // Every control's submission lines, in order.
    std::vector<std::string> Submission() const;
    // Hands the lines (and `extra`, when not empty) to the host; nothing
    // happens when nobody takes submissions.
    void Submit(const std::string& extra = {});
    void Reset();
    // A radio button was checked: the others of its name (compared without
    // case) in this form are unchecked.  A radio button without a name is
    // in no group.
    void RadioClicked(TFormControlObj& radio);
    // Enter in an edit box submits a form of exactly one control that is
    // not hidden.
    void EnterPressed();
};

}  // namespace quillery
