#include "platform/fltk/picture_box.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

namespace quillery::platform {

TPictureBox::TPictureBox(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {
    box(FL_FLAT_BOX);
    color(FL_WHITE);
}

void TPictureBox::SetPicture(const RgbaImage* picture) {
    picture_ = picture;
    redraw();
}

void TPictureBox::draw() {
    draw_box();
    if (!picture_ || picture_->Empty()) return;
    // A fresh image each time: the animation changes the pixels in place.
    Fl_RGB_Image image(picture_->pixels.data(), picture_->width, picture_->height, 4);
    fl_push_clip(x(), y(), w(), h());
    image.draw(x() + (w() - picture_->width) / 2, y() + (h() - picture_->height) / 2);
    fl_pop_clip();
}

}  // namespace quillery::platform
