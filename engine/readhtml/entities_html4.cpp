// The named entities beyond Latin-1: the special characters and symbols of
// HTML 4 (typographic punctuation, Greek letters, arrows, mathematics).
#include <algorithm>
#include <array>

#include "engine/readhtml/entities.h"
#include "engine/readhtml/page_encoding.h"

namespace quillery {
namespace {

// One row of the table: an entity name as it appears between '&' and ';', and the code point it
// stands for.
struct NamedCharacter {
    std::string_view name;
    char32_t character;
};

// Sorted by name (byte order) for the binary search below.
constexpr std::array<NamedCharacter, 152> kWideEntities = {{
    {"Alpha", 913},    {"Beta", 914},     {"Chi", 935},      {"Dagger", 8225},  {"Delta", 916},
    {"Epsilon", 917},  {"Eta", 919},      {"Gamma", 915},    {"Iota", 921},     {"Kappa", 922},
    {"Lambda", 923},   {"Mu", 924},       {"Nu", 925},       {"OElig", 338},    {"Omega", 937},
    {"Omicron", 927},  {"Phi", 934},      {"Pi", 928},       {"Prime", 8243},   {"Psi", 936},
    {"Rho", 929},      {"Scaron", 352},   {"Sigma", 931},    {"Tau", 932},      {"Theta", 920},
    {"Upsilon", 933},  {"Xi", 926},       {"Yuml", 376},     {"Zeta", 918},     {"alefsym", 8501},
    {"alpha", 945},    {"and", 8743},     {"ang", 8736},     {"asymp", 8776},   {"bdquo", 8222},
    {"beta", 946},     {"bull", 8226},    {"cap", 8745},     {"chi", 967},      {"circ", 710},
    {"clubs", 9827},   {"cong", 8773},    {"crarr", 8629},   {"cup", 8746},     {"dArr", 8659},
    {"dagger", 8224},  {"darr", 8595},    {"delta", 948},    {"diams", 9830},   {"empty", 8709},
    {"emsp", 8195},    {"ensp", 8194},    {"epsilon", 949},  {"equiv", 8801},   {"eta", 951},
    {"euro", 8364},    {"exist", 8707},   {"fnof", 402},     {"forall", 8704},  {"frasl", 8260},
    {"gamma", 947},    {"ge", 8805},      {"hArr", 8660},    {"harr", 8596},    {"hearts", 9829},
    {"hellip", 8230},  {"image", 8465},   {"infin", 8734},   {"int", 8747},     {"iota", 953},
    {"isin", 8712},    {"kappa", 954},    {"lArr", 8656},    {"lambda", 955},   {"lang", 9001},
    {"larr", 8592},    {"lceil", 8968},   {"ldquo", 8220},   {"le", 8804},      {"lfloor", 8970},
    {"lowast", 8727},  {"loz", 9674},     {"lrm", 8206},     {"lsaquo", 8249},  {"lsquo", 8216},
    {"mdash", 8212},   {"minus", 8722},   {"mu", 956},       {"nabla", 8711},   {"ndash", 8211},
    {"ne", 8800},      {"ni", 8715},      {"notin", 8713},   {"nsub", 8836},    {"nu", 957},
    {"oelig", 339},    {"oline", 8254},   {"omega", 969},    {"omicron", 959},  {"oplus", 8853},
    {"or", 8744},      {"otimes", 8855},  {"part", 8706},    {"permil", 8240},  {"perp", 8869},
    {"phi", 966},      {"pi", 960},       {"piv", 982},      {"prime", 8242},   {"prod", 8719},
    {"prop", 8733},    {"psi", 968},      {"rArr", 8658},    {"radic", 8730},   {"rang", 9002},
    {"rarr", 8594},    {"rceil", 8969},   {"rdquo", 8221},   {"real", 8476},    {"rfloor", 8971},
    {"rho", 961},      {"rlm", 8207},     {"rsaquo", 8250},  {"rsquo", 8217},   {"sbquo", 8218},
    {"scaron", 353},   {"sdot", 8901},    {"sigma", 963},    {"sigmaf", 962},   {"sim", 8764},
    {"spades", 9824},  {"sub", 8834},     {"sube", 8838},    {"sum", 8721},     {"sup", 8835},
    {"supe", 8839},    {"tau", 964},      {"there4", 8756},  {"theta", 952},    {"thetasym", 977},
    {"thinsp", 8201},  {"tilde", 732},    {"trade", 8482},   {"uArr", 8657},    {"uarr", 8593},
    {"upsih", 978},    {"upsilon", 965},  {"weierp", 8472},  {"xi", 958},       {"zeta", 950},
    {"zwj", 8205},     {"zwnj", 8204},
}};

// Checked at compile time: each name must be strictly greater than the one before, so a name out
// of order and a name given twice both fail. The comparison is std::string_view's byte order,
// which puts every capitalised name such as "Alpha" ahead of every lowercase one such as "alpha".
constexpr bool SortedByName() {
    for (std::size_t i = 1; i < kWideEntities.size(); ++i) {
        if (!(kWideEntities[i - 1].name < kWideEntities[i].name)) return false;
    }
    return true;
}
// Editing the table without keeping the order stops the build here, rather than letting
// lower_bound miss rows at run time.
static_assert(SortedByName(), "the table must stay sorted for the search");

}  // namespace

// Binary search over the 152 rows. lower_bound returns the first row whose name is not less than
// the key, which is only an insertion point, so the exact comparison after it rejects near misses:
// "alph" lands on "alpha" and gives none. Matching is case-sensitive, so "Sigma" and "sigma" are
// separate rows.
std::optional<char32_t> LookupWideEntity(std::string_view name) {
    const auto found = std::lower_bound(kWideEntities.begin(), kWideEntities.end(), name,
                                        [](const NamedCharacter& entry, std::string_view key) { return entry.name < key; });
    if (found == kWideEntities.end() || found->name != name) return std::nullopt;
    return found->character;
}

// The Latin-1 names are tried first, and their byte is widened to char32_t. Only a name that table
// lacks reaches the wide search, so an empty or unknown name gives none from both.
std::optional<char32_t> LookupHtml4Entity(std::string_view name) {
    if (const auto narrow = LookupEntity(name)) return char32_t{*narrow};
    return LookupWideEntity(name);
}

// The bounds are tested on the full 64-bit value before narrowing. Casting first would let a huge
// reference such as 0x100000041 wrap to 0x41 and pass as an ordinary character.
char32_t CharacterReference(std::uint64_t value) {
    constexpr char32_t kReplacement = 0xFFFD;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
    const auto character = static_cast<char32_t>(value);
    // Only 0x80-0x9F are remapped. Windows1252Character returns the byte itself for any slot its
    // table leaves empty, so such a reference stays a C1 control code.
    if (character >= 0x80 && character <= 0x9F) return Windows1252Character(static_cast<unsigned char>(character));
    return character;
}

}  // namespace quillery
