#pragma once
// The windowed controls a page's form shows (edit boxes, buttons, lists), as
// the engine sees them.  The engine asks its document's host for "a widget
// of this kind", places it in document coordinates turned into the paint
// panel's, and reads its state back; toolkit widgets are made only by the
// factory behind the host (platform/fltk/form_widgets_fltk.h).
//
// Text crosses this interface as UTF-8.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/canvas_rect.h"

namespace quillery::platform {

// MultiListBox: a list in which any number of items can be selected.
enum class FormWidgetKind { Edit, Password, Memo, Button, CheckBox, RadioButton, ListBox, ComboBox, MultiListBox };

// What a widget tells its owner.  A click is a press of a button, check box
// or radio button by mouse or keyboard; Enter is the Enter key in an edit
// box; focus is the keyboard focus arriving (true) or leaving (false).
struct FormWidgetEvents {
    std::function<void()> clicked;
    std::function<void()> enter;
    std::function<void(bool gained)> focus;
};

class FormWidget {
public:
    FormWidget() = default;
    FormWidget(const FormWidget&) = delete;
    FormWidget& operator=(const FormWidget&) = delete;
    virtual ~FormWidget() = default;

    // Position and size in the paint panel, in pixels.
    virtual void SetBounds(const Rect& bounds) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    virtual bool Focused() const = 0;
    virtual void SetEvents(FormWidgetEvents events) = 0;
    // The font of the text (a button's caption): the font the page measured
    // the control with, by the native id its measurer gave it (0: the
    // toolkit's fixed-pitch font), at this pixel size.
    virtual void SetFont(int nativeFont, int pixels) = 0;

    // The text of an edit box or memo (memo lines joined by '\n'), the
    // caption of a button.
    virtual void SetText(const std::string& utf8) = 0;
    virtual std::string Text() const = 0;
    // Edit boxes: the most characters it takes (0: no limit).  Memos: long
    // lines wrap at the box's edge.
    virtual void SetMaxLength(int characters) = 0;
    virtual void SetWrap(bool wrap) = 0;
    // Check boxes and radio buttons.
    virtual void SetChecked(bool checked) = 0;
    virtual bool Checked() const = 0;
    // List and combo boxes: items in order, one selected (-1: none).
    virtual void AddItem(const std::string& utf8) = 0;
    // All items at once, in place of those it had.
    virtual void SetItems(const std::vector<std::string>& utf8) = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual int SelectedIndex() const = 0;
    // Lists of any kind: one item's selection, and the first item shown.
    virtual void SetItemSelected(int index, bool selected) = 0;
    virtual bool ItemSelected(int index) const = 0;
    virtual void SetTopItem(int index) = 0;
};

}  // namespace quillery::platform
