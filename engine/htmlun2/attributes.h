#pragma once
// Tag attributes as the HTML reader stores them: one TAttribute per
// attribute written in a tag, kept in the order of the tag.
#include <string>
#include <utility>

#include "engine/htmlun2/free_list.h"
#include "engine/htmlun2/symbols.h"

namespace quillery {

// The largest size in pixels a tag's width or height gives anything (an
// image, a rule): wider than any page, and far enough from the integer
// limit that sums of such sizes stay exact.
inline constexpr int kMaxAttributePixels = 32000;

struct TAttribute {
    TAttribute() = default;
    TAttribute(Symbol which, int value, std::string name) : Which(which), Value(value), Name(std::move(name)) {}

    Symbol Which = 0;  // the attribute's symbol; the reader defines the symbols
    int Value = 0;     // numeric value read from the text (0 when none reads)
    std::string Name;  // the text value, 8-bit; empty when the tag gave none
};

class TAttributeList : public TFreeList<TAttribute> {
public:
    TAttributeList() = default;
    // The first attribute with that symbol goes to `found`; false, leaving
    // `found` as it was, when there is none.
    bool Find(Symbol which, TAttribute*& found);
    bool Find(Symbol which, const TAttribute*& found) const;
    // The first attribute with that symbol, or null.
    const TAttribute* Find(Symbol which) const;
};

}  // namespace quillery
