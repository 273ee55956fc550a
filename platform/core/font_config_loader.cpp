#include "platform/core/font_config_loader.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <system_error>

namespace quillery::platform {

FcConfig* SharedFontConfig() {
    struct ConfigDeleter {
        void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    };
    // Loaded once, and given back at exit when its last user has gone.
    static const std::unique_ptr<FcConfig, ConfigDeleter> shared(FcInitLoadConfigAndFonts());
    return shared ? FcConfigReference(shared.get()) : nullptr;
}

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
