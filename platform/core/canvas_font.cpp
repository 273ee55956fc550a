#include "platform/core/canvas_font.h"

namespace quillery::platform {

int Font::WideAdvance(char32_t c) const {
    if (wide_ == nullptr || c > 0x10FFFF) return advances_[U'?'];
    const std::size_t page = c / kAdvancePageSize;
    if (widePages_.size() <= page) widePages_.resize(page + 1);
    if (widePages_[page] == nullptr) {
        auto filled = std::make_unique<GlyphAdvances>();
        wide_->FillAdvances(*this, static_cast<char32_t>(page * kAdvancePageSize), *filled);
        widePages_[page] = std::move(filled);
    }
    int& advance = (*widePages_[page])[c % kAdvancePageSize];
    if (advance == kAdvanceNotMeasured) advance = wide_->MeasureAdvance(*this, c);
    return advance;
}

}  // namespace quillery::platform
