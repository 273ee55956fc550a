#include "platform/core/canvas_font.h"

namespace quillery::platform {

int Font::MeasureNarrow(unsigned char c) const {
    advances_[c] = source_ != nullptr ? source_->MeasureAdvance(*this, c) : 0;
    return advances_[c];
}

int Font::WideAdvance(char32_t c) const {
    if (source_ == nullptr || c > 0x10FFFF) return NarrowAdvance('?');
    const std::size_t page = c / kAdvancePageSize;
    if (widePages_.size() <= page) widePages_.resize(page + 1);
    if (widePages_[page] == nullptr) {
        auto filled = std::make_unique<GlyphAdvances>();
        source_->FillAdvances(*this, static_cast<char32_t>(page * kAdvancePageSize), *filled);
        widePages_[page] = std::move(filled);
    }
    int& advance = (*widePages_[page])[c % kAdvancePageSize];
    if (advance == kAdvanceNotMeasured) advance = source_->MeasureAdvance(*this, c);
    return advance;
}

}  // namespace quillery::platform
