// Named character entities.
#include "engine/readhtml/entities.h"

#include <array>

namespace quillery {
namespace {

// The first four name the markup characters; from the fifth on, the entry at
// position k (counted from 1) is the character k + 155.
constexpr std::array<std::string_view, 100> kEntities = {
    "amp",    "lt",     "gt",     "quot",   "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",
    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",
    "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute",
    "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",
    "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde",
    "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Indexed by position minus one for the four markup entries: "amp", at index 0, gives '&'.
constexpr std::array<unsigned char, 4> kMarkupCharacters = {'&', '<', '>', '"'};
constexpr unsigned kFirstLatin1Position = 5;  // nbsp
constexpr unsigned kLatin1Offset = 155;

// The 100 entries, offset by 155, end at 255: the last one, "yuml" at position 100, is character
// 255, so every result fits in a byte.
static_assert(kEntities.size() + kLatin1Offset == 255, "yuml must be the last entry");

}  // namespace

// Returns the whole table, all 100 names, in lookup order.
std::span<const std::string_view> EntityNames() { return kEntities; }

// A linear search with exact, case-sensitive comparison: "Agrave" and "agrave" are different
// entries, and "AMP" finds nothing.
std::optional<unsigned char> LookupEntity(std::string_view name) {
    for (unsigned i = 0; i < kEntities.size(); ++i) {
        if (kEntities[i] != name) continue;
        const unsigned position = i + 1;
        if (position < kFirstLatin1Position) return kMarkupCharacters[i];
        // Example: "nbsp" at index 4 is position 5, giving 5 + 155 = 160; "copy" at index 13 gives
        // 14 + 155 = 169.
        return static_cast<unsigned char>(position + kLatin1Offset);
    }
    // A name not in the table gives no character.
    return std::nullopt;
}

}  // namespace quillery
