#pragma once
// A box that shows an RGBA picture at its natural size, centred, blended
// over the box's colour where the picture is transparent.
#include <FL/Fl_Box.H>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

class TPictureBox : public Fl_Box {
public:
    TPictureBox(int x, int y, int w, int h);
    // The picture is not copied: it must live as long as the box shows it.
    // Call redraw() after it changed.
    void SetPicture(const RgbaImage* picture);

protected:
    void draw() override;

private:
    const RgbaImage* picture_ = nullptr;
};

}  // namespace quillery::platform
