#pragma once
// What text sections need of a form control: its size, where it sits on
// the line, and being placed, shown and hidden as the page scrolls.  The
// controls themselves (edit boxes, buttons, lists) derive from this.
#include "platform/core/canvas.h"

namespace quillery {

class TFormControlObj {
public:
    TFormControlObj() = default;
    TFormControlObj(const TFormControlObj&) = delete;
    TFormControlObj& operator=(const TFormControlObj&) = delete;
    virtual ~TFormControlObj() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Check boxes and radio buttons sit on the baseline; the others on the
    // line's descent line.
    virtual bool SitsOnBaseline() const { return false; }
    // Hidden inputs take no place in the text.
    virtual bool Hidden() const { return false; }

    // Shows the control's window at (x, y) of the paint panel.
    virtual void Place(int x, int y) = 0;
    virtual void Hide() = 0;
    // Paints the control's look onto a printed page.
    virtual void PaintPrinted(platform::Canvas& canvas, int x, int y) = 0;
    // Measures itself with the document's canvas before each layout.
    virtual void MeasureForLayout(platform::TextMeasurer&) {}

    bool Placed = false;  // placed by the last paint
    int LineY = 0;        // y of the line holding it, recorded by layout
};

}  // namespace quillery
