#pragma once
// Where a document character shows on a viewer's paint panel, for tests
// that point the mouse at text.
#include <gtest/gtest.h>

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

}  // namespace quillery::testing
