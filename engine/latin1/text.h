#pragma once
// 8-bit text (what pages and attributes hold) as engine text: each byte is
// the Latin-1 character, the code point of the same value.
#include <string>
#include <string_view>

namespace quillery {

inline void AssignLatin1Text(std::u32string& text, std::string_view bytes) {
    text.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
}

inline std::u32string Latin1Text(std::string_view bytes) {
    std::u32string text;
    AssignLatin1Text(text, bytes);
    return text;
}

}  // namespace quillery
