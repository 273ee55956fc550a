#pragma once
// What a window shows, read back from the screen: the dark pixels ("ink")
// of a region grouped into text lines, each with the columns its ink spans.
// A text drawn as it is (fl_draw with no symbols, into a picture of its
// own) gives the width its line must have on the screen.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quillery::testing {

struct InkLine {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int Width() const { return right - left + 1; }
};

// Black text and its antialiased edges; not the grey background, not the
// blue of a chosen menu item.
inline bool IsInk(const unsigned char* rgb) { return std::max({rgb[0], rgb[1], rgb[2]}) < 100; }

// Rows holding ink, grouped into lines (a gap of one empty row parts them).
inline std::vector<InkLine> InkLines(const unsigned char* rgb, int width, int height) {
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < height; ++y) {
        int left = width, right = -1;
        for (int x = 0; x < width; ++x) {
            if (!IsInk(rgb + 3 * (y * width + x))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.push_back({y, y, left, right});
        InkLine& line = lines.back();
        line.bottom = y;
        line.left = std::min(line.left, left);
        line.right = std::max(line.right, right);
        inLine = true;
    }
    return lines;
}

// The lines shown in a region of a window that is on the screen.
inline std::vector<InkLine> ShownLines(Fl_Window& window, int x, int y, int width, int height) {
    Fl::flush();
    window.make_current();
    const std::unique_ptr<unsigned char[]> rgb(fl_read_image(nullptr, x, y, width, height));
    return rgb ? InkLines(rgb.get(), width, height) : std::vector<InkLine>{};
}

// The ink width of `utf8` drawn as it is, in black on white, in the font
// given.  Needs a window on the screen to draw beside.
inline int PlainTextInkWidth(Fl_Window& beside, const std::string& utf8, Fl_Font font, Fl_Fontsize size) {
    beside.make_current();
    fl_font(font, size);
    const int width = static_cast<int>(fl_width(utf8.c_str())) + 20;
    const int height = size * 3;
    const Fl_Offscreen picture = fl_create_offscreen(width, height);
    fl_begin_offscreen(picture);
    fl_color(FL_WHITE);
    fl_rectf(0, 0, width, height);
    fl_color(FL_BLACK);
    fl_font(font, size);
    fl_draw(utf8.c_str(), 10, size * 2);
    const std::unique_ptr<unsigned char[]> rgb(fl_read_image(nullptr, 0, 0, width, height));
    fl_end_offscreen();
    fl_delete_offscreen(picture);
    const std::vector<InkLine> lines = rgb ? InkLines(rgb.get(), width, height) : std::vector<InkLine>{};
    return lines.size() == 1 ? lines[0].Width() : -1;
}

}  // namespace quillery::testing
