#include "platform/fltk/form_widgets_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Secret_Input.H>

#include <string>
#include <type_traits>

namespace quillery::platform {
namespace {

// One FLTK widget owned by its form widget and held by the panel.
template <class Widget>
class FltkFormWidget : public FormWidget {
public:
    explicit FltkFormWidget(Fl_Group& panel) : panel_(panel), widget_(std::make_unique<Widget>(0, 0, 1, 1)) {
        widget_->hide();
        panel_.add(widget_.get());
    }
    ~FltkFormWidget() override { panel_.remove(widget_.get()); }

    void SetBounds(const Rect& bounds) override {
        widget_->resize(panel_.x() + bounds.x, panel_.y() + bounds.y, bounds.width, bounds.height);
        panel_.damage(FL_DAMAGE_ALL);
    }
    void Show() override { widget_->show(); }
    void Hide() override { widget_->hide(); }
    // Through Fl_Widget: a browser hides visible() with its line query.
    bool Visible() const override { return static_cast<const Fl_Widget&>(*widget_).visible() != 0; }
    bool Focused() const override { return Fl::focus() == widget_.get(); }

    void SetText(const std::string& utf8) override {
        if constexpr (std::is_base_of_v<Fl_Input_, Widget>) {
            widget_->value(utf8.c_str());
        } else if constexpr (std::is_base_of_v<Fl_Button, Widget>) {
            widget_->copy_label(utf8.c_str());
        }
    }
    std::string Text() const override {
        if constexpr (std::is_base_of_v<Fl_Input_, Widget>) return widget_->value();
        if constexpr (std::is_base_of_v<Fl_Button, Widget>) return widget_->label() ? widget_->label() : "";
        return std::string();
    }
    void SetChecked(bool checked) override {
        if constexpr (std::is_base_of_v<Fl_Button, Widget>) widget_->value(checked ? 1 : 0);
    }
    bool Checked() const override {
        if constexpr (std::is_base_of_v<Fl_Button, Widget>) return widget_->value() != 0;
        return false;
    }
    // Items are plain text: FLTK's formatting characters ('@' in lists,
    // '/', '&' and '_' in menus) are escaped or avoided.
    void AddItem(const std::string& utf8) override {
        if constexpr (std::is_same_v<Widget, Fl_Hold_Browser>) {
            widget_->format_char(0);
            widget_->add(utf8.c_str());
        } else if constexpr (std::is_same_v<Widget, Fl_Choice>) {
            // Added under a plain name, then renamed: replace() takes the text as it is.
            const int index = widget_->add("item", 0, nullptr, nullptr, 0);
            widget_->replace(index, utf8.c_str());
        }
    }
    void SetSelectedIndex(int index) override {
        if constexpr (std::is_same_v<Widget, Fl_Hold_Browser>) widget_->value(index + 1);
        if constexpr (std::is_same_v<Widget, Fl_Choice>) widget_->value(index);
    }
    int SelectedIndex() const override {
        if constexpr (std::is_same_v<Widget, Fl_Hold_Browser>) return widget_->value() - 1;
        if constexpr (std::is_same_v<Widget, Fl_Choice>) return widget_->value();
        return -1;
    }

private:
    Fl_Group& panel_;
    std::unique_ptr<Widget> widget_;
};

}  // namespace

std::unique_ptr<FormWidget> FltkFormWidgetFactory::Make(FormWidgetKind kind) {
    switch (kind) {
        case FormWidgetKind::Edit: return std::make_unique<FltkFormWidget<Fl_Input>>(panel_);
        case FormWidgetKind::Password: return std::make_unique<FltkFormWidget<Fl_Secret_Input>>(panel_);
        case FormWidgetKind::Memo: return std::make_unique<FltkFormWidget<Fl_Multiline_Input>>(panel_);
        case FormWidgetKind::Button: return std::make_unique<FltkFormWidget<Fl_Button>>(panel_);
        case FormWidgetKind::CheckBox: return std::make_unique<FltkFormWidget<Fl_Check_Button>>(panel_);
        case FormWidgetKind::RadioButton: return std::make_unique<FltkFormWidget<Fl_Round_Button>>(panel_);
        case FormWidgetKind::ListBox: return std::make_unique<FltkFormWidget<Fl_Hold_Browser>>(panel_);
        case FormWidgetKind::ComboBox: return std::make_unique<FltkFormWidget<Fl_Choice>>(panel_);
    }
    return nullptr;
}

}  // namespace quillery::platform
