#pragma once
// The font configuration (fontconfig's files and font caches) takes a few
// milliseconds to load, and the first text a program measures waits for it.
// At start-up nothing else needs it while the display opens, so a
// FontConfigLoader loads it on a thread of its own meanwhile; the first font
// then finds it loaded.  Loading is safe beside other fontconfig calls, and
// the loader is waited for when it goes, so no thread outlives it.
#include <fontconfig/fontconfig.h>

#include <thread>

namespace quillery::platform {

// The font configuration the program's own measurers and fallback faces
// share (loaded on first use; null when it cannot be), with a reference of
// the caller's own, given back by FcConfigDestroy.  A configuration for
// each of them would load every font cache again.
FcConfig* SharedFontConfig();

class FontConfigLoader {
public:
    FontConfigLoader();  // starts loading
    ~FontConfigLoader();  // waits for the load to end
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

private:
    std::thread thread_;
};

}  // namespace quillery::platform
