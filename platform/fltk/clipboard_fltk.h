#pragma once
// The desktop's clipboard through FLTK: text goes out as UTF-8 to both the
// clipboard (Ctrl+V) and the primary selection (middle button).
#include <string>

#include "platform/core/clipboard.h"

namespace quillery::platform {

class FltkClipboard : public Clipboard {
public:
    void CopyText(const std::string& utf8) override;
};

}  // namespace quillery::platform
