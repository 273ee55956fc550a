#pragma once
// What a viewer shows a page with until its owner says otherwise: the
// margins round the document, the default colours and fonts.  Every client
// of the viewer core (the window's viewer, --render, --dump-text, printing)
// takes them from here, so the screen and the command line agree.
#include <string>

#include "platform/core/canvas_font.h"

namespace quillery {

struct ViewerDefaults {
    static constexpr int kMarginWidth = 10;
    static constexpr int kMarginHeight = 5;
    static constexpr platform::Color kBackground = 0xC0C0C0;  // the button face
    static constexpr platform::Color kText = 0x000000;
    static constexpr platform::Color kLink = 0x0000FF;
    static constexpr const char* kFontName = "Times New Roman";
    static constexpr const char* kPreFontName = "Courier New";
    static constexpr int kFontSize = 12;
};

// The margins, colours and fonts one viewer shows its pages with; a viewer
// control's properties change them, the command line keeps the defaults.
struct ViewerLook {
    int marginWidth = ViewerDefaults::kMarginWidth;
    int marginHeight = ViewerDefaults::kMarginHeight;
    platform::Color background = ViewerDefaults::kBackground;
    platform::Color text = ViewerDefaults::kText;
    platform::Color link = ViewerDefaults::kLink;
    std::string fontName = ViewerDefaults::kFontName;
    std::string preFontName = ViewerDefaults::kPreFontName;
    int fontSize = ViewerDefaults::kFontSize;
};

}  // namespace quillery
