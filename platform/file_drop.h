#pragma once
// Files dropped on a window.  The toolkit announces a drop with its drag
// events and then hands the data over as a paste: one item a line, either a
// file:// URI (percent-encoded) or a plain path.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Fl_Widget;

namespace quillery::platform {

// A dropped path keeps at most this many characters; the rest is cut off.
inline constexpr std::size_t kMaxDroppedPathLength = 260;

// The paths named by the data of a drop, in the order given.  The data ends
// at a NUL (which the toolkit may add) and is split into lines at line feeds,
// a carriage return before one being dropped; empty lines and URI-list
// comments ('#') are skipped.  A "file:" URI ("file:///a", "file://host/a",
// "file:/a") loses its scheme and host and has its %XX escapes decoded; any
// other line is a path as it stands.  A line that decodes to a NUL byte names
// nothing.  There is no character conversion: the bytes name the file.
std::vector<std::string> DecodeDroppedPaths(const std::string& data);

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
