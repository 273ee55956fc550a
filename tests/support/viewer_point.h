#pragma once
// Where a document character shows on a viewer's paint panel, for tests
// that point the mouse at text, and a click on a piece of text.
#include <gtest/gtest.h>

#include <string>

#include "controls/html_viewer.h"

namespace quillery::testing {

// The panel point one pixel into the character `cursor`, inside its line.
inline void PanelPointOf(THTMLViewer& viewer, platform::TextMeasurer& measurer, int cursor, int& x, int& y) {
    int docX = 0;
    int docY = 0;
    ASSERT_TRUE(viewer.Core().Document().CursorToXY(measurer, cursor, docX, docY));
    x = docX + viewer.MarginWidth() + 1;
    y = docY - viewer.VScrollPos() + viewer.MarginHeight() + 1;
}

// Points at the first occurrence of `text` in the viewer and clicks it.
inline void ClickText(THTMLViewer& viewer, platform::TextMeasurer& measurer, const std::string& text) {
    viewer.SetCaretPos(0);
    ASSERT_TRUE(viewer.FindText(text, true)) << text;
    int x = 0;
    int y = 0;
    PanelPointOf(viewer, measurer, viewer.SelStart(), x, y);
    viewer.SetSelLength(0);
    viewer.MouseMove(x, y, false);
    viewer.MouseDown(MouseButton::Left, x, y);
    viewer.MouseUp(MouseButton::Left, x, y);
}

}  // namespace quillery::testing
