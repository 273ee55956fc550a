#pragma once
// The clipboard as the engine sees it: one operation that puts text there.
// A document reaches it through its host; the FLTK one puts the text on the
// desktop's clipboard (platform/fltk/clipboard_fltk.h).
#include <string>

namespace quillery::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's text, given in UTF-8; lines end with CR LF.
    virtual void CopyText(const std::string& utf8) = 0;
};

}  // namespace quillery::platform
