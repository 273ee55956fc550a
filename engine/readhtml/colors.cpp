// Colour names and hexadecimal colours.
#include "engine/readhtml/colors.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace quillery {
namespace {

// ColorFromText looks the names up in this order, and ColorNames hands out this same array.
constexpr std::array<ColorName, 16> kColors = {{
    {"BLACK", 0x000000},
    {"MAROON", 0x800000},
    {"GREEN", 0x008000},
    {"OLIVE", 0x808000},
    {"NAVY", 0x000080},
    {"PURPLE", 0x800080},
    {"TEAL", 0x008080},
    {"GRAY", 0x808080},
    {"SILVER", 0xC0C0C0},
    {"RED", 0xFF0000},
    {"LIME", 0x00FF00},
    {"YELLOW", 0xFFFF00},
    {"BLUE", 0x0000FF},
    {"FUCHSIA", 0xFF00FF},
    {"AQUA", 0x00FFFF},
    {"WHITE", 0xFFFFFF},
}};

constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kMaxHexDigits = 8;  // what a 32-bit number holds

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string UpperFirstCharacters(std::string_view text, std::size_t count) {
    std::string upper(text.substr(0, count));
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace

std::span<const ColorName> ColorNames() { return kColors; }

bool ColorFromText(std::string_view text, platform::Color& color) {
    // Only the first kNameWidth characters are upper-cased and compared, so a name matches in any
    // letter case: "Navy" gives 0x000080.
    const std::string upper = UpperFirstCharacters(text, kNameWidth);
    for (const ColorName& named : kColors) {
        if (named.name == upper) {
            color = named.color;
            return true;
        }
    }
    std::string digits(text);
    // Only the first '#' is removed, wherever it stands: "#FF0000" and "FF#0000" both become
    // "FF0000".
    if (const std::size_t hash = digits.find('#'); hash != std::string::npos) digits.erase(hash, 1);
    // At most 8 digits fit the 32-bit result, so once every digit is checked as hex, from_chars
    // can neither fail nor overflow.
    if (digits.empty() || digits.size() > kMaxHexDigits) return false;
    for (char c : digits) {
        if (!IsHexDigit(c)) return false;
    }
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Only the low 24 bits are kept: "12345678" gives 0x345678, and the short "#F00" gives
    // 0x000F00.
    color = value & 0xFFFFFFu;
    return true;
}

}  // namespace quillery
