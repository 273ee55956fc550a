#pragma once
// Named character entities: amp, lt, gt and quot, then the 96 Latin-1 names
// in code order (nbsp is 160, yuml 255).  Names match case-sensitively.
#include <optional>
#include <span>
#include <string_view>

namespace quillery {

// The 100 names in table order.
std::span<const std::string_view> EntityNames();

// The character a name stands for, or none.
std::optional<unsigned char> LookupEntity(std::string_view name);

}  // namespace quillery
