#pragma once
// What kind of picture a file or stream holds, told by its first bytes.
#include <string_view>

namespace quillery::platform {

enum class ImageKind { Gif89, Gif87, Bitmap, Png, Jpeg, Unknown };

// "GIF8" then '9': Gif89; "GIF8" then anything else (or nothing): Gif87;
// "BM": Bitmap; the eight-byte PNG signature: Png; FF D8: Jpeg.
ImageKind ImageKindOf(std::string_view firstBytes);

}  // namespace quillery::platform
