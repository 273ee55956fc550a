#include "platform/fltk/file_drop.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

namespace quillery::platform {

bool FileDropReceiver::Handle(int event, Fl_Widget& widget) {
    switch (event) {
        case FL_DND_ENTER:
        case FL_DND_DRAG:
            // The toolkit hands the drop to the widget under the pointer.
            Fl::belowmouse(&widget);
            return true;
        case FL_DND_LEAVE:
            return true;
        case FL_DND_RELEASE:
            awaitingData_ = true;
            // The dropped data comes as a paste, which a text field holding
            // the keyboard would take as typed text: the files are the
            // widget's, wherever the keyboard was.
            Fl::focus(&widget);
            return true;
        case FL_PASTE: {
            // A paste that no drop announced (the clipboard) is not ours.
            if (!awaitingData_) return false;
            awaitingData_ = false;
            const char* text = Fl::event_text();
            const int length = Fl::event_length();
            if (!text || length <= 0) return true;
            const std::vector<std::string> paths = DecodeDroppedPaths(std::string(text, static_cast<std::size_t>(length)));
            if (!paths.empty() && onDrop_) onDrop_(paths);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quillery::platform
