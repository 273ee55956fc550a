#pragma once
// The text Select All and Copy would give for a document, without the
// clipboard's size limit: what `leafview --dump-text` prints and what text
// tests compare.  Lines end with CR LF as on the clipboard.
#include <iosfwd>
#include <string>

#include "platform/core/canvas_measurer.h"

namespace quillery {

class TSectionList;

// How the text comes out, in UTF-8 either way: as on the clipboard (lines
// ending CR LF) or for a terminal (lines ending LF).
enum class TextForm { Clipboard, Terminal };

// Lays the document out at `width` with the measurer, selects everything
// and collects the selection's text.  The selection is left as it was.
std::string DocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width,
                         TextForm form = TextForm::Clipboard);
// The same, written to `out` as it is collected: a long page's text is
// never held whole.
void WriteDocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width, TextForm form,
                       std::ostream& out);

}  // namespace quillery
