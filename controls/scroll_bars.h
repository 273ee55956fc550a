#pragma once
// Where a viewer's paint panel and scroll bars go, and the bars' ranges,
// worked out from the viewer's size and the document's.  Pure arithmetic,
// so the toolkit side only places widgets where it is told.
#include "platform/core/canvas_rect.h"

namespace quillery {

// Which scroll bars a viewer may show.
enum class ScrollStyle { NoBars, Horizontal, Vertical, Both };
// The viewer's one-pixel frame: drawn when focused, never, or always.
enum class BorderStyle { Focused, NoFrame, Single };

struct ScrollBarInput {
    int width = 0;            // the whole viewer
    int height = 0;
    int barWidth = 16;        // a scroll bar's thickness
    int documentWidth = 0;    // widest laid-out line, margins left out
    int documentHeight = 0;   // margins included
    int marginWidth = 0;
    ScrollStyle style = ScrollStyle::Both;
    BorderStyle border = BorderStyle::Focused;
};

struct ScrollBarLayout {
    platform::Rect panel;        // the paint panel, in viewer coordinates
    bool vertical = false;       // the vertical bar shows
    bool horizontal = false;     // the horizontal bar shows
    platform::Rect verticalBar;
    platform::Rect horizontalBar;
    // Vertical range: 0 .. verticalMax, with a page of verticalPage; 32-bit,
    // so documents of any height scroll.
    int verticalMax = 0;
    int verticalPage = 0;
    int verticalPageStep = 0;
    // Horizontal range: 0 .. horizontalMax, page horizontalPage.
    int horizontalMax = 0;
    int horizontalPage = 0;
    int horizontalPageStep = 0;
};

// Line steps of the two bars.
constexpr int kVerticalLineStep = 16;
constexpr int kHorizontalLineStep = 15;
// The horizontal range stops at a document this wide.
constexpr int kWidestDocument = 2000;

ScrollBarLayout ArrangeScrollBars(const ScrollBarInput& in);

}  // namespace quillery
