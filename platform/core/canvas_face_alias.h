#pragma once
// The faces pages ask for most, mapped to the metric-compatible Liberation
// fonts installed with the programs; any other face name is passed on as it
// is (fontconfig picks its nearest match).
#include <string>
#include <string_view>

namespace quillery::platform {

inline std::string InstalledFaceFor(std::string_view face) {
    if (face == "Times New Roman" || face == "Times") return "Liberation Serif";
    if (face == "Arial" || face == "Helvetica") return "Liberation Sans";
    if (face == "Courier New" || face == "Courier") return "Liberation Mono";
    return std::string(face);
}

}  // namespace quillery::platform
