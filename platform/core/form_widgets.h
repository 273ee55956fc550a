#pragma once
// The windowed controls a page's form shows (edit boxes, buttons, lists), as
// the engine sees them.  The engine asks its document's host for "a widget
// of this kind", places it in document coordinates turned into the paint
// panel's, and reads its state back; toolkit widgets are made only by the
// factory behind the host (platform/fltk/form_widgets_fltk.h).
#include <memory>
#include <string>

#include "platform/core/canvas_rect.h"

namespace quillery::platform {

enum class FormWidgetKind { Edit, Password, Memo, Button, CheckBox, RadioButton, ListBox, ComboBox };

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

    // The text of an edit box or memo, the caption of a button (UTF-8).
    virtual void SetText(const std::string& utf8) = 0;
    virtual std::string Text() const = 0;
    // Check boxes and radio buttons.
    virtual void SetChecked(bool checked) = 0;
    virtual bool Checked() const = 0;
    // List and combo boxes: items in order, one selected (-1: none).
    virtual void AddItem(const std::string& utf8) = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual int SelectedIndex() const = 0;
};

}  // namespace quillery::platform
