#include "platform/core/font_config_loader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quillery::platform {

FcConfig* SharedFontConfig() { return FcConfigReference(nullptr); }

FontConfigLoader::FontConfigLoader() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first font loads the configuration itself.
    }
}

FontConfigLoader::~FontConfigLoader() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace quillery::platform
