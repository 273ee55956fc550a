#include "platform/core/canvas_font.h"

namespace quillery::platform {

int Font::WideAdvance(char32_t c) const {
    if (wide_ == nullptr || c > 0x10FFFF) return advances_[U'?'];
    const char32_t pageStart = c - c % kAdvancePageSize;
    if (lastPage_ == nullptr || lastPageStart_ != pageStart) {
        std::unique_ptr<const GlyphAdvances>& page = widePages_[pageStart];
        if (!page) {
            auto filled = std::make_unique<GlyphAdvances>();
            wide_->FillAdvances(*this, pageStart, *filled);
            page = std::move(filled);
        }
        lastPage_ = page.get();
        lastPageStart_ = pageStart;
    }
    return (*lastPage_)[c - pageStart];
}

}  // namespace quillery::platform
