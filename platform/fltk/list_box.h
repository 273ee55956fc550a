#pragma once
// A list box of text rows (Latin-1) with one selected row, a click and a
// double-click event.
#include <FL/Fl_Hold_Browser.H>

#include <functional>
#include <string>

namespace quillery::platform {

class TListBox : public Fl_Hold_Browser {
public:
    TListBox(int x, int y, int w, int h);

    // Adds a row shown exactly as given (no formatting codes).
    void AddRow(const std::string& latin1);
    void SetRow(int index, const std::string& latin1);  // index from 0
    // The selected row from 0, or -1 when none is selected.
    int ItemIndex() const { return value() - 1; }

    std::function<void()> OnClick;     // the selection changed
    std::function<void()> OnDblClick;  // a double click with the left button

    int handle(int event) override;
};

}  // namespace quillery::platform
