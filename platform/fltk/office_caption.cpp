/*
 * Paints a caption strip column by column: each pixel column gets a colour blended linearly from
 * the dark left end to the light right end, then the company name in bold yellow and the
 * application name in white just after it, on one baseline. Both names are converted from Latin-1
 * to UTF-8 once in the constructor, so draw only measures and paints them.
 */
#include "platform/fltk/office_caption.h"

#include <FL/fl_draw.H>

#include "platform/core/text_encoding.h"

namespace quillery::platform {

namespace {

constexpr unsigned char kFrom[3] = {0, 0, 96};      // dark navy at the left
constexpr unsigned char kTo[3] = {64, 128, 224};    // light blue at the right
constexpr int kTextInset = 8;
constexpr int kTextSize = 13;

unsigned char Blend(unsigned char from, unsigned char to, int step, int steps) {
    // A linear step between the ends; a widget one pixel wide gives 0 steps, and the divisor falls
    // back to 1 so column 0 takes `from`. For example, from 0 to 64 at step 50 of 100 gives 32.
    return static_cast<unsigned char>(from + (to - from) * step / (steps > 0 ? steps : 1));
}

}  // namespace

TMSOfficeCaption::TMSOfficeCaption(int x, int y, int w, int h, std::string company, std::string application)
    : Fl_Widget(x, y, w, h),
      company_(Latin1ToUtf8(company)),
      application_(Latin1ToUtf8(application)) {}

void TMSOfficeCaption::draw() {
    for (int i = 0; i < w(); ++i) {
        fl_color(Blend(kFrom[0], kTo[0], i, w() - 1), Blend(kFrom[1], kTo[1], i, w() - 1),
                 Blend(kFrom[2], kTo[2], i, w() - 1));
        fl_yxline(x() + i, y(), y() + h() - 1);
    }
    fl_push_clip(x(), y(), w(), h());
    const int baseline = y() + (h() + kTextSize) / 2 - 2;
    fl_font(FL_HELVETICA_BOLD, kTextSize);
    fl_color(FL_YELLOW);
    fl_draw(company_.c_str(), x() + kTextInset, baseline);
    const int companyWidth = static_cast<int>(fl_width(company_.c_str()));
    fl_color(FL_WHITE);
    fl_draw(application_.c_str(), x() + kTextInset + companyWidth + 5, baseline);
    fl_pop_clip();
}

}  // namespace quillery::platform
