#pragma once
// Which installed face draws a character a font lacks.  Pages ask for a
// face by name (Times New Roman, Arial), and those faces hold Latin and not
// much more; Greek, Cyrillic, box drawing or a CJK line must still show,
// with the glyphs of some face that has them, in the same weight and slant.
// Each character falls back on its own, so a run mixing scripts keeps every
// width right.
//
// Fontconfig is asked through a configuration of this object's own, made on
// the first question (a page with no character beyond Latin-1 never pays
// for it).  Answers are kept: faces found once are tried first for later
// characters, and characters no installed face has are remembered too.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/canvas_font.h"

namespace quillery::platform {

struct FallbackFace {
    std::string family;  // fontconfig's family name (UTF-8)
    std::string file;    // the font file and the face's index in it
    int index = 0;
};

class FontFallback {
public:
    FontFallback();
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // True when the face fontconfig matches for the description's face name
    // (as InstalledFaceFor maps it) and style has a glyph for `c`.
    bool FaceHas(const FontDescription& description, char32_t c);
    // An installed face in the description's style that has `c`; none when
    // no installed face has it.
    std::optional<FallbackFace> FaceFor(const FontDescription& description, char32_t c);

private:
    class Faces;
    std::unique_ptr<Faces> faces_;  // made on the first question
    Faces& Get();
};

}  // namespace quillery::platform
