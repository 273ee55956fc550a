#pragma once
// The clipboard as the engine sees it: one operation that puts text there.
// The program installs the implementation that reaches the desktop's
// clipboard; the engine only talks to this interface.
#include <string>

namespace quillery::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's text.  The text is 8-bit (each byte is the
    // Latin-1 character of that value); lines end with CR LF.
    virtual void CopyText(const std::string& latin1) = 0;
};

namespace detail {
inline Clipboard*& ClipboardSlot() {
    static Clipboard* slot = nullptr;
    return slot;
}
}  // namespace detail

// The process-wide clipboard, or null while none is installed.  Used only
// from the thread that owns the windows.
inline Clipboard* GetClipboard() { return detail::ClipboardSlot(); }

// Installs `clipboard` (null removes it) and returns the one it replaces.
// The caller keeps the object alive for as long as it is installed.
inline Clipboard* SetClipboard(Clipboard* clipboard) {
    Clipboard* previous = detail::ClipboardSlot();
    detail::ClipboardSlot() = clipboard;
    return previous;
}

}  // namespace quillery::platform
