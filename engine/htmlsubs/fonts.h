#pragma once
// Fonts of the document model: TMyFont (a font with its unscaled size and
// fixed-pitch flag), TFontObj (one font run of a text section, with the
// metrics layout needs) and TFontList (a section's runs, ordered by start).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/htmlun2/free_list.h"
#include "engine/htmlun2/url_target.h"
#include "platform/core/canvas_font.h"
#include "platform/core/canvas_measurer.h"

namespace quillery {

// The reader's style flags, added to a run's font by ChangeFont.
struct StyleFlags {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const StyleFlags&) const = default;
};

// Sub- and superscript of a run.
enum class SubSupKind : std::uint8_t { Normal = 0, Subscript = 1, Superscript = 2 };

class TMyFont {
public:
    std::string Name = "Times New Roman";  // face
    int NormalSize = 12;  // points before scaling by the document's font size
    int Size = 12;        // points after scaling: NormalSize * FontSize / 12
    bool Fixed = false;   // the face is the document's pre-formatted face
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    platform::Color Color = 0;
    std::uint8_t Charset = 0;

    // Sets NormalSize and the scaled Size for a document whose default font
    // size is `fontSize` (12 keeps sizes as they are).
    void SetNormalSize(int fontSize, int normalSize);
    // Adds the flags that are set (none is taken away).
    void AddStyle(const StyleFlags& flags);
    platform::FontDescription Description() const;
    bool operator==(const TMyFont&) const = default;
};

// One run of text in one font, starting at Pos in the section text.
class TFontObj {
public:
    // The link is shared by the runs that continue it (and copied only
    // when one is given as a value), so a long link costs its length once.
    TFontObj(int pos, const TMyFont& font, std::shared_ptr<const TUrlTarget> url);
    TFontObj(int pos, const TMyFont& font, const TUrlTarget& url);

    int Pos;
    std::uint8_t SubSup = 0;  // SubSupKind's values

    // The run's link; an empty URL when the run is no link.
    const TUrlTarget& UrlTarget() const;
    const std::shared_ptr<const TUrlTarget>& SharedUrl() const { return url_; }
    void SetUrl(std::shared_ptr<const TUrlTarget> url) { url_ = std::move(url); }

    const TMyFont& TheFont() const { return font_; }
    // Replaces the font; the metrics are measured again at the next Prepare.
    void SetFont(const TMyFont& font);

    // Makes the run's metrics and native font those of `measurer` (a no-op
    // when they already are).  Layout, measuring and painting call it first.
    void Prepare(platform::TextMeasurer& measurer);
    // The font as `Prepare` made it; Prepare must have run.
    const platform::Font& NativeFont() const { return *native_; }

    // Metrics in pixels, valid after Prepare.
    int FontHeight = 0;  // height plus external leading
    int TextHeight = 0;  // height
    int Overhang = 0;
    int Descent = 0;

private:
    TMyFont font_;
    std::shared_ptr<const TUrlTarget> url_;  // none: no link
    const platform::Font* native_ = nullptr;
    const platform::TextMeasurer* measuredBy_ = nullptr;
};

class TFontList : public TFreeList<TFontObj> {
public:
    // The run containing pos (the last run starting at or before it; the
    // first run for positions before every start).  The list must not be
    // empty.
    TFontObj& RunAt(int pos);
    const TFontObj& RunAt(int pos) const;
    int RunIndexAt(int pos) const;
    // The font of that run; `overhang` gets its Overhang.
    const platform::Font& FontAt(int pos, int& overhang) const;
    // Characters from pos to the next run start, or to textLength.
    int RunLength(int pos, int textLength) const;
    // Measures every run again with the measurer.
    void Prepare(platform::TextMeasurer& measurer);
};

}  // namespace quillery
