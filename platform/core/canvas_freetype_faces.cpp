/*
 * Turns a font description into a loaded FreeType face number. MatchFile builds a fontconfig
 * pattern from the family, weight, slant and pixel size and takes the best match's file and index.
 * LoadMatch hands that file to LoadFile, which reuses an entry of faces_ with the same file, index
 * and size or opens and sizes a new one. Load tries the installed family first and the family-less
 * match second, so it throws only when neither can be loaded.
 */
#include "platform/core/canvas_freetype_faces.h"

#include <optional>
#include <stdexcept>

#include "platform/core/canvas_face_alias.h"
#include "platform/core/font_config_loader.h"

namespace quillery::platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontFile {
    std::string path;
    int index = 0;
};

// Fontconfig's best file for the family (none: its default face) in the
// description's weight and slant at the pixel size.
std::optional<FontFile> MatchFile(FcConfig* config, const std::string* family, const FontDescription& d,
                                  int pixelSize) {
    // PatternDeleter destroys the pattern on every return path, the early ones included.
    const PatternPointer pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    if (family != nullptr) {
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family->c_str()));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, d.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, d.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    // Substitution has to run before FcFontMatch so that the pattern is matched with the
    // configured and default values filled in, such as a family when none was added.
    if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPointer match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FontFile found{reinterpret_cast<const char*>(file), 0};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);  // stays 0 when the match has none
    return found;
}

}  // namespace

FreeTypeFaces::FreeTypeFaces() : config_(SharedFontConfig()) {
    if (!config_) throw std::runtime_error("fontconfig could not be started");
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not be started");
    library_.reset(library);
}

int FreeTypeFaces::Load(const FontDescription& description, int pixelSize) {
    // Face names come from pages as UTF-8, as fontconfig speaks it.
    const std::string family = InstalledFaceFor(description.face);
    int number = LoadMatch(&family, description, pixelSize);
    // A family whose matched file fails to load falls back to a match on weight, slant and size
    // alone.
    if (number < 0) number = LoadMatch(nullptr, description, pixelSize);
    if (number < 0) throw std::runtime_error("no font file could be loaded for the face \"" + description.face + "\"");
    return number;
}

int FreeTypeFaces::LoadMatch(const std::string* family, const FontDescription& description, int pixelSize) {
    const std::optional<FontFile> file = MatchFile(config_.get(), family, description, pixelSize);
    return file ? LoadFile(file->path, file->index, pixelSize) : -1;
}

int FreeTypeFaces::LoadFile(const std::string& file, int index, int pixelSize) {
    // This is a linear search over every loaded face. The same file at another pixel size is a
    // separate entry, because FT_Set_Pixel_Sizes fixes the size on the face itself.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const LoadedFace& loaded = faces_[i];
        if (loaded.file == file && loaded.index == index && loaded.pixelSize == pixelSize) return static_cast<int>(i);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), file.c_str(), index, &face) != 0) return -1;
    // The face is owned from here, so a failed size setting below releases it on return instead of
    // leaking it.
    FacePointer owned(face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return -1;
    // A face's number is its index in faces_, which only grows, so numbers already handed out stay
    // valid.
    faces_.push_back(LoadedFace{file, index, pixelSize, std::move(owned)});
    return static_cast<int>(faces_.size() - 1);
}

}  // namespace quillery::platform
