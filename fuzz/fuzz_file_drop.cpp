// Feeds arbitrary drop data (what another program hands over when files are
// dragged onto a window) to the decoder and checks what comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/file_drop_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : quillery::platform::DecodeDroppedPaths(input)) {
        if (path.empty() || path.size() > quillery::platform::kMaxDroppedPathLength) std::abort();
        if (path.find('\0') != std::string::npos) std::abort();  // a name never holds NUL
    }
    return 0;
}
