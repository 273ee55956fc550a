#pragma once
// Named character entities: amp, lt, gt and quot, then the 96 Latin-1 names
// in code order (nbsp is 160, yuml 255).  Names match case-sensitively.
// Beyond them, the 152 names HTML 4 adds for typographic punctuation, Greek
// letters, arrows and mathematics, and numeric character references.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quillery {

// The 100 names in table order.
std::span<const std::string_view> EntityNames();

// The character a name stands for, or none.
std::optional<unsigned char> LookupEntity(std::string_view name);

// One of the 152 names beyond Latin-1, or none.
std::optional<char32_t> LookupWideEntity(std::string_view name);
// Any of the 252 names of HTML 4, or none.
std::optional<char32_t> LookupHtml4Entity(std::string_view name);

// The character "&#value;" stands for.  128-159 read as Windows-1252, as
// browsers read them; zero, surrogates and values past U+10FFFF give U+FFFD.
char32_t CharacterReference(std::uint64_t value);

}  // namespace quillery
