#include "shared/viewer_start.h"

#include <algorithm>

namespace quillery {

namespace {

// True when `path` is `name` or ends in '/' followed by `name`.
bool NamesExactly(const std::string& path, const std::string& name) {
    if (name.empty() || path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0)
        return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// The exact match nearest the top folder, the last of equally deep ones.
const std::string* ExactStartPage(const std::vector<std::string>& extractedFiles, const std::string& startName) {
    const std::string* best = nullptr;
    std::ptrdiff_t bestDepth = 0;
    for (const std::string& path : extractedFiles) {
        if (!NamesExactly(path, startName)) continue;
        const std::ptrdiff_t depth = std::count(path.begin(), path.end(), '/');
        if (!best || depth <= bestDepth) {
            best = &path;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace

std::string FindStartPage(const std::vector<std::string>& extractedFiles, const std::string& startName) {
    if (const std::string* exact = ExactStartPage(extractedFiles, startName)) return *exact;
    for (auto it = extractedFiles.rbegin(); it != extractedFiles.rend(); ++it)
        if (it->find(startName) != std::string::npos) return *it;
    return std::string();
}

namespace {

constexpr int kSmallest = 100;

WindowPlace Centred(int width, int height, const WindowPlace& screen) {
    return {screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2, width, height, false};
}

}  // namespace

WindowPlace StartWindowPlace(int widthCode, int heightCode, const WindowPlace& screen) {
    if (widthCode == 1) return {screen.x, screen.y, screen.width, screen.height, true};
    if (widthCode != 2) {
        // A size no window can have is kept between the smallest useful
        // window and the screen.
        return Centred(std::clamp(widthCode, kSmallest, std::max(kSmallest, screen.width)),
                       std::clamp(heightCode, kSmallest, std::max(kSmallest, screen.height)), screen);
    }
    switch (screen.width) {
    case 640: return Centred(426, 320, screen);
    case 800: return Centred(533, 400, screen);
    case 1024: return Centred(682, 512, screen);
    default: return {140, 80, 800, 600, false};
    }
}

}  // namespace quillery
