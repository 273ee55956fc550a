// Plain text: every line a pre-formatted line in the fixed font, nothing
// interpreted except that the character reader still skips "<!...>".
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/font_sizes.h"

namespace quillery {
namespace {

// Text goes to the line in pieces of about this size.
constexpr std::size_t kTextPiece = 200;

}  // namespace

void THtmlBuilder::ReadPlainText() {
    Scanner.ReadAsPlainText();
    if (TMyFont* font = PushFont()) {
        font->Name = root_.PreFontName;
        font->SetNormalSize(root_.FontSize, kFixedFontSize);
        font->Fixed = true;
    }
    std::string pending;
    Section.reset();  // the lines take the place of the empty first section
    try {
        OpenPreLine(0);
        for (Scanner.AdvanceChar(); Scanner.Ch != kEndOfSource; Scanner.AdvanceChar()) {
            if (Scanner.Ch == kLineEndChar) {
                EndPreLine(0, pending);
            } else {
                pending += static_cast<char>(Scanner.Ch);
                if (pending.size() > kTextPiece) FlushPre(pending);
            }
        }
        FlushPre(pending);
    } catch (...) {
        FlushPre(pending);
        CloseSection();
        throw;
    }
    CloseSection();
}

}  // namespace quillery
