#pragma once
// Files dropped on a window.  The toolkit announces a drop with its drag
// events and then hands the data over as a paste: one item a line, either a
// file:// URI (percent-encoded) or a plain path.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/file_drop_decode.h"

class Fl_Widget;

namespace quillery::platform {

// The drop side of a widget: a widget that wants files calls Handle() first
// thing in its handle() and returns 1 when it answers true.
class FileDropReceiver {
public:
    using DropHandler = std::function<void(const std::vector<std::string>& paths)>;

    explicit FileDropReceiver(DropHandler onDrop) : onDrop_(std::move(onDrop)) {}

    // True for the events of a drop, which it takes on behalf of `widget`;
    // the paste that ends a drop calls the handler with at least one path.
    bool Handle(int event, Fl_Widget& widget);

private:
    DropHandler onDrop_;
    bool awaitingData_ = false;
};

}  // namespace quillery::platform
