#pragma once
// The text Select All and Copy would give for a document, without the
// clipboard's size limit: what `leafview --dump-text` prints and what text
// tests compare.  Lines end with CR LF as on the clipboard.
#include <string>

#include "platform/canvas_measurer.h"

namespace quillery {

class TSectionList;

// Lays the document out at `width` with the measurer, selects everything
// and collects the selection's text.  The selection is left as it was.
std::string DocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width);

}  // namespace quillery
