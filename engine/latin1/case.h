#pragma once
// Letter case of Latin-1 characters: A-Z and the accented capitals
// C0-DE (without D7, the multiplication sign) pair with a-z and E0-FE
// (without F7, the division sign).  Other characters have no case.
// FoldCase goes further, for searching text in other scripts.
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

// The character as a search compares it when case is ignored: capitals of
// Latin-1, Latin Extended-A, Greek and Cyrillic become their small letters,
// final sigma becomes sigma.  Other characters stay as they are.
constexpr char32_t FoldCase(char32_t c) {
    if (c < 0x100) return Latin1Lower(c);
    if (c < 0x180) {
        if (c == 0x178) return 0xFF;
        const bool evenCapitals = (c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (evenCapitals && c % 2 == 0) return c + 1;
        if (oddCapitals && c % 2 == 1) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x3C2) return 0x3C3;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && c % 2 == 0) return c + 1;
    return c;
}

}  // namespace quillery
