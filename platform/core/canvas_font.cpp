/*
 * Fills a font's advance caches on demand from its advance source: Latin-1 entries one at a time,
 * wider characters a 256-code-point page at a time, then any entry the page left unmeasured.
 */
#include "platform/core/canvas_font.h"

#include <algorithm>

namespace quillery::platform {

int Font::MeasureNarrow(unsigned char c) const {
    advances_[c] = source_ != nullptr ? std::max(source_->MeasureAdvance(*this, c), 0) : 0;
    return advances_[c];
}

int Font::WideAdvance(char32_t c) const {
    // A font with no source, or a code point beyond Unicode's range, takes the '?' advance.
    if (source_ == nullptr || c > 0x10FFFF) return NarrowAdvance('?');
    const std::size_t page = c / kAdvancePageSize;
    if (widePages_.size() <= page) widePages_.resize(page + 1);
    if (widePages_[page] == nullptr) {
        auto filled = std::make_unique<GlyphAdvances>();
        source_->FillAdvances(*this, static_cast<char32_t>(page * kAdvancePageSize), *filled);
        NoNegativeAdvances(*filled);
        widePages_[page] = std::move(filled);
    }
    int& advance = (*widePages_[page])[c % kAdvancePageSize];
    if (advance == kAdvanceNotMeasured) advance = std::max(source_->MeasureAdvance(*this, c), 0);
    return advance;
}

}  // namespace quillery::platform
