#pragma once
// What the window shows, written down for a reader robot (tests/
// robot_reader.py): with QUILLERY_READER_PROBE naming a file, the window
// rewrites that file (whole, by rename) each time what it shows changes.
// The lines, tab-separated, in window coordinates:
//   seq N                     one more for each picture written
//   window XID WIDTH HEIGHT
//   frame I FILE SCROLL X Y W H  each page viewer shown (the frames, in order)
//   link I X Y URL TARGET     a point on each link of frame I, found by the
//                             viewer's own hit test (text, pictures, map areas)
//   blank I X Y               a point in frame I on no link and no control
//   control I KIND X Y W H LABEL  each form control shown in frame I
//   tool N X Y W H            each tool bar button shown (N from kButtonNames)
// Nothing of this runs unless the variable is set.
#include <FL/Fl_Window.H>

#include <functional>
#include <memory>
#include <string>

namespace quillery {

class ToolBar;

class ReaderProbe {
public:
    ReaderProbe(Fl_Window& window, ToolBar& toolBar, std::string file);
    ~ReaderProbe();
    ReaderProbe(const ReaderProbe&) = delete;
    ReaderProbe& operator=(const ReaderProbe&) = delete;

    // A probe for `window` when QUILLERY_READER_PROBE is set; else none.
    static std::unique_ptr<ReaderProbe> FromEnvironment(Fl_Window& window, ToolBar& toolBar);

private:
    static void Tick(void* data);
    std::string Signature() const;
    std::string Picture() const;
    void Write(const std::string& picture);

    Fl_Window& window_;
    ToolBar& toolBar_;
    std::string file_;
    std::string lastSignature_;
    long sequence_ = 0;
};

}  // namespace quillery
