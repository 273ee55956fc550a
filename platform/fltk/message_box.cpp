#include "platform/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>

#include "platform/core/text_encoding.h"
#include "platform/fltk/literal_label.h"

namespace quillery::platform {

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
// A label aligned to the left is drawn this far in from each side of its box.
constexpr int kLabelInset = 3;

const char* IconGlyph(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return "i";
        case MessageIcon::Warning: return "!";
        case MessageIcon::Error: return "X";
        case MessageIcon::Question: return "?";
        case MessageIcon::NoIcon: break;
    }
    return nullptr;
}

// The text as the box's label: lines at "\r", every character as it is.
std::string DisplayText(const std::string& text) {
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    return LiteralLabel(Latin1ToUtf8(lines));
}

// What a button answers and where the answer goes: each button has its own,
// handed to its callback as the callback's data.
struct Answer {
    MessageResult* result = nullptr;
    MessageResult value = MessageResult::Ok;
};

void OnButton(Fl_Widget* button, void* data) {
    const auto* answer = static_cast<const Answer*>(data);
    *answer->result = answer->value;
    button->window()->hide();
}

}  // namespace

MessageResult ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                             MessageButtons buttons) {
    const std::string body = DisplayText(text);
    const std::string title = Latin1ToUtf8(caption);
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textW = 0, textH = 0;
    fl_measure(body.c_str(), textW, textH);  // as the label draws it
    textW += 2 * kLabelInset;  // so that no line wraps
    const char* glyph = IconGlyph(icon);
    const int iconSpace = glyph ? kIconSize + kMargin : 0;
    const int buttonCount = buttons == MessageButtons::YesNo ? 2 : 1;
    const int w = std::max(kMargin * 2 + iconSpace + textW - 2 * kLabelInset, kMargin * 2 + buttonCount * (kButtonWidth + 8));
    const int contentH = std::max(textH, glyph ? kIconSize : 0);
    const int h = kMargin * 3 + contentH + kButtonHeight;

    // Closing the box answers No (or OK).
    MessageResult result = buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    Answer firstAnswer{&result, MessageResult::Ok};
    Answer secondAnswer{&result, MessageResult::No};
    Fl_Double_Window window(w, h, title.c_str());
    std::unique_ptr<Fl_Box> iconBox;
    if (glyph) {
        iconBox = std::make_unique<Fl_Box>(FL_THIN_UP_BOX, kMargin, kMargin, kIconSize, kIconSize, glyph);
        iconBox->labelfont(FL_TIMES_BOLD);
        iconBox->labelsize(28);
    }
    Fl_Box message(kMargin + iconSpace - kLabelInset, kMargin, textW, contentH, body.c_str());
    message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    std::unique_ptr<Fl_Button> first, second;
    const int by = h - kMargin - kButtonHeight;
    if (buttons == MessageButtons::YesNo) {
        first = std::make_unique<Fl_Return_Button>(w - 2 * (kButtonWidth + kMargin) + kMargin / 2, by,
                                                   kButtonWidth, kButtonHeight, "&Yes");
        firstAnswer.value = MessageResult::Yes;
        second = std::make_unique<Fl_Button>(w - kButtonWidth - kMargin, by, kButtonWidth, kButtonHeight, "&No");
        second->callback(OnButton, &secondAnswer);
    } else {
        first = std::make_unique<Fl_Return_Button>((w - kButtonWidth) / 2, by, kButtonWidth, kButtonHeight, "OK");
    }
    first->callback(OnButton, &firstAnswer);
    window.end();
    window.set_modal();
    window.show();
    while (window.shown()) Fl::wait();
    // The widgets go before the window and take themselves out of it.
    return result;
}

}  // namespace quillery::platform
