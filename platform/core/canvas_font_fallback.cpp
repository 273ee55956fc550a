/*
 * Answers, through fontconfig, which installed face draws a font's characters: the face matched
 * for the font's own face name, and for each missing character a fallback face of the same weight
 * and slant. Deleters wrap the fontconfig objects so every early return frees them. FontFallback
 * builds its Faces cache on the first question. Faces keeps primary matches by name and style,
 * fallback faces per style in the order found, characters known to be missing, and the union of
 * every installed face's characters, gathered once.
 */
#include "platform/core/canvas_font_fallback.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/core/canvas_face_alias.h"
#include "platform/core/font_config_loader.h"

namespace quillery::platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSetPointer = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// A face fontconfig matched, with the characters it has.
struct MatchedFace {
    FallbackFace face;
    CharSetPointer characters;

    // A face whose match gave no character set counts as having no character.
    bool Has(char32_t c) const { return characters && FcCharSetHasChar(characters.get(), c) != 0; }
};

// Empty when the key is absent or holds no string; Match rejects a face whose file comes back
// empty.
std::string StringOf(FcPattern* pattern, const char* key) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, key, 0, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// Fontconfig's best face for the family (none: any) in the style, holding
// `c` when given.
std::optional<MatchedFace> Match(FcConfig* config, const std::string* family, bool bold, bool italic,
                                 const char32_t* c) {
    const PatternPointer pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    if (family != nullptr) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family->c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // A wanted character goes into the pattern as a one-character set, so the match prefers faces
    // that have it; the match may still lack it, which Fallback checks.
    if (c != nullptr) {
        const CharSetPointer wanted(FcCharSetCreate());
        if (!wanted || !FcCharSetAddChar(wanted.get(), *c)) return std::nullopt;
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());  // the pattern takes its own copy
    }
    // Both substitutions must run before FcFontMatch so that the pattern's unset properties are
    // filled in.
    if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPointer match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return std::nullopt;
    MatchedFace matched;
    matched.face.family = StringOf(match.get(), FC_FAMILY);
    matched.face.file = StringOf(match.get(), FC_FILE);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &matched.face.index);
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) == FcResultMatch && characters != nullptr) {
        // FcCharSetCopy takes a reference of this object's own, because the set belongs to the
        // match pattern, which is destroyed on return.
        matched.characters.reset(FcCharSetCopy(characters));
    }
    // A match without a file cannot be loaded, so it counts as no match.
    if (matched.face.file.empty()) return std::nullopt;
    return matched;
}

}  // namespace

class FontFallback::Faces {
public:
    Faces() : config_(SharedFontConfig()) {
        if (!config_) throw std::runtime_error("fontconfig could not be started");
    }

    // Each face name and style is matched once, through InstalledFaceFor; a failed match is cached
    // as empty too, so it is not retried, and the caller gets null.
    const MatchedFace* Primary(const FontDescription& d) {
        const auto key = std::make_tuple(d.face, d.bold, d.italic);
        auto found = primaries_.find(key);
        if (found == primaries_.end()) {
            const std::string family = InstalledFaceFor(d.face);
            found = primaries_.emplace(key, Match(config_.get(), &family, d.bold, d.italic, nullptr)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    const MatchedFace* Fallback(const FontDescription& d, char32_t c) {
        // Faces already found for this style are tried first; operator[] creates the style's list
        // on first use.
        std::vector<MatchedFace>& known = fallbacks_[Style(d)];
        for (const MatchedFace& face : known) {
            if (face.Has(c)) return &face;
        }
        // A character remembered as missing costs one set look-up and no fontconfig call.
        if (missing_.count(c) != 0) return nullptr;
        // A character no installed face has is missing whatever fontconfig
        // would match: only the others are worth a match.
        if (!AnyFaceHas(c)) {
            missing_.insert(c);
            return nullptr;
        }
        std::optional<MatchedFace> match = Match(config_.get(), nullptr, d.bold, d.italic, &c);
        // Fontconfig returns its nearest face even when that face lacks c, so the match is checked
        // and a miss is remembered.
        if (!match || !match->Has(c)) {
            missing_.insert(c);
            return nullptr;
        }
        known.push_back(std::move(*match));
        // The pointer lasts only until this style's list grows again; FaceFor copies the face out
        // at once.
        return &known.back();
    }

private:
    // A style key from 0 to 3: bold adds 1 and italic adds 2, so bold italic is 3.
    static int Style(const FontDescription& d) { return (d.bold ? 1 : 0) + (d.italic ? 2 : 0); }

    // True when a face fontconfig knows has `c`: the characters of all of
    // them, gathered on the first question.
    bool AnyFaceHas(char32_t c) {
        if (!installed_) installed_ = InstalledCharacters(config_.get());
        // An empty set pointer (characters not gathered) answers true, so every character still
        // goes to fontconfig.
        return !*installed_ || FcCharSetHasChar(installed_->get(), c) != 0;
    }

    static std::optional<CharSetPointer> InstalledCharacters(FcConfig* config) {
        const PatternPointer all(FcPatternCreate());
        const std::unique_ptr<FcObjectSet, ObjectSetDeleter> wanted(FcObjectSetBuild(FC_CHARSET, nullptr));
        CharSetPointer characters(FcCharSetCreate());
        if (!all || !wanted || !characters) return CharSetPointer{};  // not known: every character is matched
        const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, all.get(), wanted.get()));
        if (!fonts) return CharSetPointer{};
        // Merges every listed font's characters into one set, so that AnyFaceHas is a single
        // look-up.
        for (int i = 0; i < fonts->nfont; ++i) {
            FcCharSet* set = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch && set != nullptr) {
                FcCharSetMerge(characters.get(), set, nullptr);
            }
        }
        return characters;
    }

    std::unique_ptr<FcConfig, ConfigDeleter> config_;
    std::map<std::tuple<std::string, bool, bool>, std::optional<MatchedFace>> primaries_;
    std::map<int, std::vector<MatchedFace>> fallbacks_;  // by style, in the order found
    std::set<char32_t> missing_;
    std::optional<CharSetPointer> installed_;  // null inside when it could not be gathered
};

FontFallback::FontFallback() = default;
FontFallback::~FontFallback() = default;

// The first question builds Faces, whose constructor throws when no fontconfig configuration is
// available.
FontFallback::Faces& FontFallback::Get() {
    if (!faces_) faces_ = std::make_unique<Faces>();
    return *faces_;
}

bool FontFallback::FaceHas(const FontDescription& description, char32_t c) {
    const MatchedFace* primary = Get().Primary(description);
    return primary != nullptr && primary->Has(c);
}

std::optional<FallbackFace> FontFallback::FaceFor(const FontDescription& description, char32_t c) {
    const MatchedFace* face = Get().Fallback(description, c);
    if (face == nullptr) return std::nullopt;
    return face->face;
}

}  // namespace quillery::platform
