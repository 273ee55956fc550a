/*
 * Reads a tag's ALIGN attribute into a justification, comparing its value after upper-casing.
 */
#include "engine/readhtml/build_align.h"

#include <string>

#include "engine/readhtml/char_classes.h"

namespace quillery {

std::optional<Justification> AlignmentOf(const TAttributeList& attributes) {
    const TAttribute* align = attributes.Find(AlignSy);
    if (align == nullptr) return std::nullopt;
    std::string value;
    // Only the first seven characters are kept, so a longer value such as "CENTERED" is cut to
    // "CENTERE" and matches none of the three.
    for (const char c : align->Name.substr(0, 7)) value += static_cast<char>(readhtml::UpperCase(static_cast<unsigned char>(c)));
    if (value == "LEFT") return Justification::Left;
    if (value == "CENTER") return Justification::Center;
    if (value == "RIGHT") return Justification::Right;
    return std::nullopt;
}

}  // namespace quillery
