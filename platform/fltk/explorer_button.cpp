/*
 * Draws a flat button with a centred picture over a caption, raising or sinking its frame as the
 * mouse enters and presses it, and loads built-in PNG pictures from the embedded assets. Two flags
 * set in handle(), hot_ and pressed_, drive draw(): the focus picture shows only while hot, the
 * other one otherwise, and a press shifts picture and caption by one pixel. The callback runs on a
 * left-button release inside the button.
 */
#include "platform/fltk/explorer_button.h"

#include <FL/Fl.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/fl_draw.H>

#include "platform/core/text_encoding.h"
#include "shared/embedded_assets.h"
#include "shared/wmiscio.h"

namespace quillery::platform {

namespace {
constexpr int kPictureTop = 4;
constexpr int kCaptionHeight = 14;
constexpr int kCaptionSize = 11;
}  // namespace

std::unique_ptr<Fl_Image> BuiltInButtonPicture(std::string_view name, bool focused) {
    // For the name "Open" with focus, the asset looked up is "button-open-focus.png".
    const std::string file = "button-" + LowerAscii(std::string(name)) + (focused ? "-focus" : "") + ".png";
    const std::string_view png = FindAsset(file);
    if (png.empty()) return nullptr;
    auto image = std::make_unique<Fl_PNG_Image>(file.c_str(), reinterpret_cast<const unsigned char*>(png.data()),
                                                static_cast<int>(png.size()));
    // A PNG that fails to decode also gives null rather than an image that draws nothing.
    if (image->fail()) return nullptr;
    return image;
}

TExplorerButton::TExplorerButton(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_FLAT_BOX);
    color(FL_BACKGROUND_COLOR);
    labelsize(kCaptionSize);
}

void TExplorerButton::SetBitmap(std::unique_ptr<Fl_Image> image) {
    bitmap_ = std::move(image);
    redraw();
}

void TExplorerButton::SetNoFocusBitmap(std::unique_ptr<Fl_Image> image) {
    noFocusBitmap_ = std::move(image);
    redraw();
}

void TExplorerButton::SetCaption(const std::string& latin1) {
    copy_label(Latin1ToUtf8(latin1).c_str());
    redraw();
}

int TExplorerButton::handle(int event) {
    switch (event) {
        case FL_ENTER:
        case FL_LEAVE:
            hot_ = event == FL_ENTER;
            // Leaving drops a press; coming back during the same drag restores it through FL_DRAG.
            pressed_ = pressed_ && hot_;
            redraw();
            return 1;
        case FL_PUSH:
            if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
            pressed_ = true;
            redraw();
            return 1;
        case FL_DRAG:
            if (pressed_ != (Fl::event_inside(this) != 0)) {
                pressed_ = !pressed_;
                redraw();
            }
            return 1;
        case FL_RELEASE: {
            // A click counts only when the press is still held and the release lands inside.
            const bool clicked = pressed_ && Fl::event_inside(this);
            pressed_ = false;
            redraw();
            if (clicked) do_callback();
            return 1;
        }
        default:
            return Fl_Widget::handle(event);
    }
}

void TExplorerButton::draw() {
    const Fl_Boxtype frame = !hot_ ? FL_FLAT_BOX : pressed_ ? FL_THIN_DOWN_BOX : FL_THIN_UP_BOX;
    draw_box(frame, color());
    // The clip keeps picture and caption inside a 2-pixel inset of the frame.
    fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
    // Without a focus picture, the plain one shows even while hot.
    Fl_Image* picture = hot_ && bitmap_ ? bitmap_.get() : noFocusBitmap_.get();
    const int shift = pressed_ ? 1 : 0;
    if (picture) picture->draw(x() + (w() - picture->w()) / 2 + shift, y() + kPictureTop + shift);
    if (label()) {
        fl_font(labelfont(), labelsize());
        fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
        fl_draw(label(), x() + shift, y() + h() - kCaptionHeight - 2 + shift, w(), kCaptionHeight,
                FL_ALIGN_CENTER | FL_ALIGN_CLIP, nullptr, 0);
    }
    fl_pop_clip();
}

}  // namespace quillery::platform
