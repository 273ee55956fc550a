#pragma once
// Letter case of Latin-1 characters: A-Z and the accented capitals
// C0-DE (without D7, the multiplication sign) pair with a-z and E0-FE
// (without F7, the division sign).  Other characters have no case.
#include <algorithm>
#include <string_view>

namespace quillery {

constexpr char32_t Latin1Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

constexpr char32_t Latin1Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

// Whether 8-bit `text` is `upperWord` (written in capitals) in any case.
inline bool IsWordIgnoringCase(std::string_view text, std::string_view upperWord) {
    return text.size() == upperWord.size() &&
           std::equal(text.begin(), text.end(), upperWord.begin(), [](char a, char b) {
               return Latin1Upper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
           });
}

}  // namespace quillery
