#pragma once
// Sizes of the small section kinds are given for the default font size 12
// and grow or shrink with the document's font size.
#include <algorithm>
#include <climits>

#include "engine/htmlsubs/section_list.h"

namespace quillery {

// `value` scaled by the root's FontSize / 12, kept within 0 .. INT_MAX.
inline int ScaledToFontSize(const TSectionList* root, int value) {
    const long long fontSize = root != nullptr ? root->FontSize : 12;
    return static_cast<int>(std::clamp(value * fontSize / 12, 0LL, static_cast<long long>(INT_MAX)));
}

}  // namespace quillery
