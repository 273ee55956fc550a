// Feeds arbitrary bytes to the viewer's profile reader as a LEAFSET.CFG.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/profile_reader.h"
#include "shared/viewer_config.h"

// Builds a profile from the raw bytes, reads the viewer configuration and a few values from it,
// and traps when the caption or a read string exceeds its length limit; the other reads, including
// empty section and key names, only exercise parsing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quillery::ProfileReader profile = quillery::ProfileReader::FromText(text);
    const quillery::ViewerConfig config = quillery::ReadViewerConfig(profile);
    if (config.caption.size() > quillery::kMaxCaptionLength) __builtin_trap();
    const std::string value = profile.ReadString("S", "k", "dflt");
    if (value.size() > quillery::ProfileReader::kMaxValueLength) __builtin_trap();
    profile.ReadString("", "", "");
    profile.ReadInteger("Window", "Width", 2);
    profile.ReadInteger("s", "K", -1);
    return 0;
}
