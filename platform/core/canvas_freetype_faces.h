#pragma once
// The font system behind FreeTypeMeasurer: fontconfig finds the file for a
// font description, FreeType loads each file once per pixel size and keeps
// it.  Only the FreeType canvas's own sources include this header, so the
// FreeType and fontconfig headers stay out of everything else.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/canvas_font.h"

namespace quillery::platform {

class FreeTypeFaces {
public:
    // Loads a fontconfig configuration of its own (the system's files and
    // caches), so that everything it holds goes with the faces.  Throws
    // std::runtime_error when FreeType or fontconfig cannot start.
    FreeTypeFaces();

    // The number of the face for the description at `pixelSize` pixels,
    // loaded on first use.  Faces that come from the same file at the same
    // size share one number.  When the file fontconfig matches for the face
    // name cannot be loaded, fontconfig's default match for the style is
    // taken; when that cannot be loaded either, throws std::runtime_error.
    int Load(const FontDescription& description, int pixelSize);

    FT_Face Face(int number) const { return faces_[static_cast<std::size_t>(number)].face.get(); }
    int PixelSize(int number) const { return faces_[static_cast<std::size_t>(number)].pixelSize; }
    std::size_t Count() const { return faces_.size(); }

    // The face number for the file at the size: one already loaded, or a
    // new one; -1 when FreeType cannot use the file at that size.
    int LoadFile(const std::string& file, int index, int pixelSize);

private:
    struct ConfigDeleter {
        void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    };
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    using FacePointer = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

    struct LoadedFace {
        std::string file;
        int index;
        int pixelSize;
        FacePointer face;
    };

    // Asks fontconfig for a file for `family` (none: its default) in the
    // description's style and loads it; -1 when there is none to load.
    int LoadMatch(const std::string* family, const FontDescription& description, int pixelSize);

    std::unique_ptr<FcConfig, ConfigDeleter> config_;
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
    std::vector<LoadedFace> faces_;  // declared last: its faces go before the library
};

}  // namespace quillery::platform
