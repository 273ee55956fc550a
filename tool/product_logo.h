#pragma once
// The product logo, drawn: an open book with a quill on a navy tile.
#include <FL/Fl_Widget.H>

namespace quillery {

class TProductLogo : public Fl_Widget {
public:
    TProductLogo(int x, int y, int w, int h);

protected:
    void draw() override;

private:
    void DrawBook(int cx, int cy, int size) const;
    void DrawQuill(int cx, int cy, int size) const;
};

}  // namespace quillery
