#include "platform/fltk/form_widgets_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fltk/literal_label.h"

namespace quillery::platform {
namespace {

// How many widget events are being handled right now: a widget taken down
// inside one of its own events (a click that loads another page) must
// outlive that event.
int eventsRunning = 0;

struct EventScope {
    EventScope() { ++eventsRunning; }
    ~EventScope() { --eventsRunning; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

// Wide enough to use, narrow enough to leave a list's longest item whole.
constexpr int kListScrollBarWidth = 14;

template <class Base>
constexpr bool kIsLineEdit = std::is_same_v<Base, Fl_Input> || std::is_same_v<Base, Fl_Secret_Input>;
template <class Base>
constexpr bool kIsBrowser = std::is_base_of_v<Fl_Browser, Base>;
template <class Base>
constexpr bool kIsMemo = std::is_same_v<Base, Fl_Text_Editor>;

// The FLTK widget with the events its owner hears.
template <class Base>
class Hooked : public Base {
public:
    Hooked() : Base(0, 0, 1, 1) {
        if constexpr (std::is_base_of_v<Fl_Button, Base>) {
            Base::callback([](Fl_Widget* widget, void*) {
                auto& self = *static_cast<Hooked*>(widget);
                if (self.events.clicked) self.events.clicked();
            });
        }
    }

    int handle(int event) override {
        EventScope scope;
        if constexpr (kIsLineEdit<Base>) {
            const int key = Fl::event_key();
            if (event == FL_KEYBOARD && (key == FL_Enter || key == FL_KP_Enter) && events.enter) {
                events.enter();
                return 1;
            }
        }
        if constexpr (kIsMemo<Base>) {
            if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab && Fl::event_state(FL_CTRL | FL_ALT) == 0) return 0;
        }
        const int used = Base::handle(event);
        if (event == FL_FOCUS && used != 0 && events.focus) events.focus(true);
        if (event == FL_UNFOCUS && events.focus) events.focus(false);
        return used;
    }

    FormWidgetEvents events;
};

// A list's items start one pixel in, not three, and its scroll bar is a
// little narrower than the toolkit's: the page sizes a list for its longest
// item and a scroll bar of about 15 pixels, and the item must show whole in
// that room.
template <class Base>
class HookedList : public Hooked<Base> {
protected:
    void item_draw(void* item, int x, int y, int width, int height) const override {
        const char* text = Base::item_text(item);
        if (text == nullptr) return;
        fl_font(Base::textfont(), Base::textsize());
        Fl_Color color = Base::textcolor();
        if (Base::item_selected(item)) color = fl_contrast(color, Base::selection_color());
        if (!Base::active_r()) color = fl_inactive(color);
        fl_color(color);
        fl_draw(text, x + 1, y, width - 1, height, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
    }
};

// One FLTK widget owned by its form widget and held by the panel.
template <class Base>
class FltkFormWidget : public FormWidget {
public:
    using Widget = std::conditional_t<kIsBrowser<Base>, HookedList<Base>, Hooked<Base>>;

    explicit FltkFormWidget(Fl_Group& panel) : panel_(panel), widget_(std::make_unique<Widget>()) {
        widget_->hide();
        // A memo keeps its text in a buffer of its own; Tab leaves it, as
        // it leaves any other control.
        if constexpr (kIsMemo<Base>) {
            buffer_ = std::make_unique<Fl_Text_Buffer>();
            widget_->buffer(buffer_.get());
        }
        // A list is as wide as its longest item: no sideways bar.
        if constexpr (kIsBrowser<Base>) {
            widget_->has_scrollbar(Fl_Browser_::VERTICAL);
            widget_->scrollbar_size(kListScrollBarWidth);
        }
        panel_.add(widget_.get());
    }
    ~FltkFormWidget() override {
        panel_.remove(widget_.get());
        if constexpr (kIsMemo<Base>) widget_->buffer(nullptr);
        if constexpr (std::is_same_v<Base, Fl_Choice>) widget_->menu(nullptr);
        if (eventsRunning > 0) {
            widget_->hide();
            widget_->events = FormWidgetEvents{};
            Fl::delete_widget(widget_.release());
        }
    }

    void SetBounds(const Rect& bounds) override {
        const int x = panel_.x() + bounds.x;
        const int y = panel_.y() + bounds.y;
        if (x == widget_->x() && y == widget_->y() && bounds.width == widget_->w() && bounds.height == widget_->h())
            return;
        widget_->resize(x, y, bounds.width, bounds.height);
        panel_.damage(FL_DAMAGE_ALL);
    }
    void Show() override { widget_->show(); }
    void Hide() override { widget_->hide(); }
    // Through Fl_Widget: a browser hides visible() with its line query.
    bool Visible() const override { return static_cast<const Fl_Widget&>(*widget_).visible() != 0; }
    bool Focused() const override { return Fl::focus() == widget_.get(); }
    void SetEvents(FormWidgetEvents events) override { widget_->events = std::move(events); }
    void SetFont(int nativeFont, int pixels) override {
        const auto font = static_cast<Fl_Font>(nativeFont != 0 ? nativeFont : FL_COURIER);
        const auto size = static_cast<Fl_Fontsize>(pixels);
        if constexpr (std::is_base_of_v<Fl_Button, Base>) {
            if (widget_->labelfont() == font && widget_->labelsize() == size) return;
            widget_->labelfont(font);
            widget_->labelsize(size);
        } else {
            if (widget_->textfont() == font && widget_->textsize() == size) return;
            widget_->textfont(font);
            widget_->textsize(size);
            if constexpr (std::is_same_v<Base, Fl_Choice>) RebuildMenu();
            if constexpr (std::is_same_v<Base, Fl_Hold_Browser>) ReclaimSelection();
        }
    }

    void SetText(const std::string& utf8) override {
        if constexpr (kIsMemo<Base>) {
            buffer_->text(utf8.c_str());
        } else if constexpr (std::is_base_of_v<Fl_Input_, Base>) {
            widget_->value(utf8.c_str(), static_cast<int>(utf8.size()));
        } else if constexpr (std::is_base_of_v<Fl_Button, Base>) {
            buttonText_ = utf8;
            widget_->copy_label(LiteralShortcutLabel(utf8).c_str());
        }
    }
    std::string Text() const override {
        if constexpr (kIsMemo<Base>) {
            const std::unique_ptr<char, decltype(&std::free)> text(buffer_->text(), &std::free);
            return std::string(text.get());
        }
        if constexpr (std::is_base_of_v<Fl_Input_, Base>) {
            return std::string(widget_->value(), static_cast<std::size_t>(widget_->size()));
        }
        if constexpr (std::is_base_of_v<Fl_Button, Base>) return buttonText_;
        return std::string();
    }
    void SetMaxLength(int characters) override {
        if constexpr (std::is_base_of_v<Fl_Input_, Base>) {
            if (characters > 0) widget_->maximum_size(characters);
        }
    }
    // A memo without wrapping scrolls both ways; with it, only up and down.
    void SetWrap(bool wrap) override {
        if constexpr (kIsMemo<Base>) widget_->wrap_mode(wrap ? Fl_Text_Display::WRAP_AT_BOUNDS : Fl_Text_Display::WRAP_NONE, 0);
    }
    void SetChecked(bool checked) override {
        if constexpr (std::is_base_of_v<Fl_Button, Base>) widget_->value(checked ? 1 : 0);
    }
    bool Checked() const override {
        if constexpr (std::is_base_of_v<Fl_Button, Base>) return widget_->value() != 0;
        return false;
    }

    // Items are plain text: FLTK's formatting characters ('@' in lists) are
    // switched off, and a drop-down's items are a menu array of our own, so
    // '/' in them means nothing; '@' and '&' are doubled in its labels.
    void AddItem(const std::string& utf8) override {
        if constexpr (kIsBrowser<Base>) {
            widget_->format_char(0);
            widget_->add(utf8.c_str());
        } else if constexpr (std::is_same_v<Base, Fl_Choice>) {
            labels_.push_back(utf8);
            RebuildMenu();
        }
    }
    void SetItems(const std::vector<std::string>& utf8) override {
        if constexpr (kIsBrowser<Base>) {
            widget_->clear();
            widget_->format_char(0);
            for (const std::string& item : utf8) widget_->add(item.c_str());
        } else if constexpr (std::is_same_v<Base, Fl_Choice>) {
            labels_ = utf8;
            RebuildMenu();
        }
    }
    void SetSelectedIndex(int index) override {
        if constexpr (kIsBrowser<Base>) {
            widget_->deselect();
            if (index >= 0) widget_->select(index + 1, 1);
        } else if constexpr (std::is_same_v<Base, Fl_Choice>) {
            if (index >= 0 && index < static_cast<int>(labels_.size())) widget_->value(index);
            else widget_->value(static_cast<const Fl_Menu_Item*>(nullptr));
        }
    }
    int SelectedIndex() const override {
        if constexpr (std::is_same_v<Base, Fl_Hold_Browser>) return widget_->value() - 1;
        if constexpr (kIsBrowser<Base>) {
            for (int line = 1; line <= widget_->size(); ++line) {
                if (widget_->selected(line)) return line - 1;
            }
            return -1;
        }
        if constexpr (std::is_same_v<Base, Fl_Choice>) return widget_->value();
        return -1;
    }
    void SetItemSelected(int index, bool selected) override {
        if constexpr (std::is_same_v<Base, Fl_Hold_Browser>) {
            if (selected) SetSelectedIndex(index);
            else if (ItemSelected(index)) SetSelectedIndex(-1);
        } else if constexpr (kIsBrowser<Base>) {
            widget_->select(index + 1, selected ? 1 : 0);
        } else if constexpr (std::is_same_v<Base, Fl_Choice>) {
            if (selected) SetSelectedIndex(index);
        }
    }
    bool ItemSelected(int index) const override {
        if constexpr (std::is_same_v<Base, Fl_Hold_Browser>) return index >= 0 && widget_->value() == index + 1;
        if constexpr (kIsBrowser<Base>) return index >= 0 && index < widget_->size() && widget_->selected(index + 1);
        if constexpr (std::is_same_v<Base, Fl_Choice>) return widget_->value() == index;
        return false;
    }
    void SetTopItem(int index) override {
        if constexpr (kIsBrowser<Base>) {
            if (widget_->size() > 0) widget_->topline(index + 1);
        }
    }

private:
    // A browser's new text size starts its list afresh: the chosen line
    // keeps its mark but the browser forgets it is the chosen one, so the
    // next pick would leave two lines marked.  Choosing it again mends that.
    void ReclaimSelection() {
        const int top = widget_->topline();
        for (int line = 1; line <= widget_->size(); ++line) {
            if (widget_->selected(line)) {
                widget_->select(line, 1);
                break;
            }
        }
        if (widget_->size() > 0) widget_->topline(top);
    }

    // The menu array points into labels_, so it is made again whenever they change.
    void RebuildMenu() {
        if constexpr (std::is_same_v<Base, Fl_Choice>) {
            const int chosen = widget_->value();
            menu_.assign(labels_.size() + 1, Fl_Menu_Item{});
            shownLabels_.clear();
            for (const std::string& label : labels_) shownLabels_.push_back(LiteralShortcutLabel(label));
            for (std::size_t i = 0; i < labels_.size(); ++i) {
                menu_[i].text = shownLabels_[i].c_str();
                menu_[i].labeltype_ = FL_NORMAL_LABEL;
                menu_[i].labelfont_ = widget_->textfont();
                menu_[i].labelsize_ = widget_->textsize();
            }
            widget_->menu(menu_.data());
            if (chosen >= 0 && chosen < static_cast<int>(labels_.size())) widget_->value(chosen);
        }
    }

    Fl_Group& panel_;
    std::unique_ptr<Widget> widget_;
    std::vector<std::string> labels_;       // a drop-down's items as the page gives them
    std::vector<std::string> shownLabels_;  // and as its menu shows them
    std::vector<Fl_Menu_Item> menu_;
    std::string buttonText_;                // a button's caption as the page gives it
    std::unique_ptr<Fl_Text_Buffer> buffer_;  // a memo's text
};

}  // namespace

std::unique_ptr<FormWidget> FltkFormWidgetFactory::Make(FormWidgetKind kind) {
    switch (kind) {
        case FormWidgetKind::Edit: return std::make_unique<FltkFormWidget<Fl_Input>>(panel_);
        case FormWidgetKind::Password: return std::make_unique<FltkFormWidget<Fl_Secret_Input>>(panel_);
        case FormWidgetKind::Memo: return std::make_unique<FltkFormWidget<Fl_Text_Editor>>(panel_);
        case FormWidgetKind::Button: return std::make_unique<FltkFormWidget<Fl_Button>>(panel_);
        case FormWidgetKind::CheckBox: return std::make_unique<FltkFormWidget<Fl_Check_Button>>(panel_);
        case FormWidgetKind::RadioButton: return std::make_unique<FltkFormWidget<Fl_Round_Button>>(panel_);
        case FormWidgetKind::ListBox: return std::make_unique<FltkFormWidget<Fl_Hold_Browser>>(panel_);
        case FormWidgetKind::MultiListBox: return std::make_unique<FltkFormWidget<Fl_Multi_Browser>>(panel_);
        case FormWidgetKind::ComboBox: return std::make_unique<FltkFormWidget<Fl_Choice>>(panel_);
    }
    return nullptr;
}

}  // namespace quillery::platform
