/*
 * Classifies a picture by its leading bytes against fixed signatures; input shorter than a
 * signature never matches it.
 */
#include "platform/core/codecs/image_kind.h"

namespace quillery::platform {

ImageKind ImageKindOf(std::string_view firstBytes) {
    using namespace std::string_view_literals;
    if (firstBytes.starts_with("GIF8"sv)) {
        // Input that is exactly "GIF8" fails the size test and gives Gif87.
        return firstBytes.size() > 4 && firstBytes[4] == '9' ? ImageKind::Gif89 : ImageKind::Gif87;
    }
    if (firstBytes.starts_with("BM"sv)) return ImageKind::Bitmap;
    if (firstBytes.starts_with("\x89PNG\r\n\x1a\n"sv)) return ImageKind::Png;
    if (firstBytes.starts_with("\xFF\xD8"sv)) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

}  // namespace quillery::platform
