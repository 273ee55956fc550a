#pragma once
// What text sections need of a form control: its size, where it sits on
// the line, and being placed, shown and hidden as the page scrolls; and
// what its form needs of it: its name and value, its submission lines and
// going back to its initial state.  The controls themselves (edit boxes,
// buttons, lists) derive from this (form_controls.h).
#include <string>

#include "platform/core/canvas.h"

namespace quillery {

class ThtmlForm;

class TFormControlObj {
public:
    TFormControlObj() = default;
    TFormControlObj(const TFormControlObj&) = delete;
    TFormControlObj& operator=(const TFormControlObj&) = delete;
    // Leaves its form and the root's list of controls: a section can be
    // dropped while its page is read (text before BODY, a table cell that
    // joins no row), and nothing may keep pointing at its controls.
    virtual ~TFormControlObj();

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Check boxes and radio buttons sit on the baseline; the others on the
    // line's descent line.
    virtual bool SitsOnBaseline() const { return false; }
    // Hidden inputs and image buttons have no control byte in the text (an
    // image button is its image's).
    virtual bool Hidden() const { return false; }

    // Whether the host gave the control a window of its own.  A document
    // read with no window (a page rendered to a picture) paints its
    // controls' pictures where their windows would be placed.
    virtual bool HasWindow() const { return false; }
    // Shows the control's window at (x, y) of the paint panel.
    virtual void Place(int x, int y) = 0;
    virtual void Hide() = 0;
    // Paints the control's look onto a printed page, or onto a picture of a
    // page whose controls have no windows.
    virtual void PaintPrinted(platform::Canvas& canvas, int x, int y) = 0;
    // Measures itself with the document's canvas before each layout.
    virtual void MeasureForLayout(platform::TextMeasurer&) {}

    // The form's share: back to the state the page gave; the submission's
    // lines one at a time (index 0, 1, ... until false; an empty line is
    // skipped); whether its window holds the keyboard focus.
    virtual void ResetToDefault() {}
    virtual bool GetSubmission(int /*index*/, std::string& /*line*/) { return false; }
    virtual bool HasFocus() const { return false; }

    bool Placed = false;  // placed by the last paint
    bool Measured = false;  // measured by a layout of its own document
    int LineY = 0;        // y of the line holding it, recorded by layout
    int Pos = 0;          // its byte in the section's text (an image button: its image's)
    std::string Name;     // NAME
    std::string Value;    // VALUE
    ThtmlForm* Form = nullptr;  // the form it belongs to
    bool CountedVisible = false;  // counted in its form's NonHiddenCount
};

}  // namespace quillery
