#pragma once
// Fonts of the document model: TMyFont (a font with its unscaled size and
// fixed-pitch flag), TFontObj (one font run of a text section, with the
// metrics layout needs), TFontList (a section's runs, ordered by start) and
// FontTable (one shared copy of each distinct font of a document).
#include <compare>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/htmlun2/small_vector.h"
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
    auto operator<=>(const TMyFont&) const = default;
};

// A font as runs share it, with the native font of the measurer that
// measured it last: the runs of one font are measured once, not each.
class RunFont {
public:
    explicit RunFont(const TMyFont& font) : Font(font) {}

    const TMyFont Font;

    // Makes the native font that of `measurer` (a no-op when it already is).
    void Measure(platform::TextMeasurer& measurer) const;
    // The font as `Measure` made it; Measure must have run.
    const platform::Font& Native() const { return *native_; }

private:
    mutable const platform::Font* native_ = nullptr;
    mutable std::uint64_t measuredBy_ = 0;  // the measurer's Serial(); 0 before any
};

// One shared copy of each distinct font: a page's many runs use a handful
// of fonts, and each run holds only a pointer to its own.
class FontTable {
public:
    std::shared_ptr<const RunFont> Share(const TMyFont& font);
    // The same copy as a plain font.
    std::shared_ptr<const TMyFont> ShareFont(const TMyFont& font);
    void Clear() { fonts_.clear(); }

private:
    struct ByValue {
        using is_transparent = void;
        bool operator()(const std::shared_ptr<const RunFont>& a, const std::shared_ptr<const RunFont>& b) const {
            return a->Font < b->Font;
        }
        bool operator()(const std::shared_ptr<const RunFont>& a, const TMyFont& b) const { return a->Font < b; }
        bool operator()(const TMyFont& a, const std::shared_ptr<const RunFont>& b) const { return a < b->Font; }
    };
    std::set<std::shared_ptr<const RunFont>, ByValue> fonts_;
};

// One run of text in one font, starting at Pos in the section text.
class TFontObj {
public:
    // The link is shared by the runs that continue it (and copied only
    // when one is given as a value), so a long link costs its length once.
    TFontObj(int pos, std::shared_ptr<const RunFont> font, std::shared_ptr<const TUrlTarget> url);
    TFontObj(int pos, const TMyFont& font, std::shared_ptr<const TUrlTarget> url);
    TFontObj(int pos, const TMyFont& font, const TUrlTarget& url);

    int Pos;
    std::uint8_t SubSup = 0;  // SubSupKind's values

    // The run's link; an empty URL when the run is no link.
    const TUrlTarget& UrlTarget() const;
    const std::shared_ptr<const TUrlTarget>& SharedUrl() const { return url_; }
    void SetUrl(std::shared_ptr<const TUrlTarget> url) { url_ = std::move(url); }

    const TMyFont& TheFont() const { return font_->Font; }
    const std::shared_ptr<const RunFont>& SharedFont() const { return font_; }
    // Replaces the font; it is measured at the next Prepare.
    void SetFont(const TMyFont& font) { SetFont(std::make_shared<const RunFont>(font)); }
    void SetFont(std::shared_ptr<const RunFont> font) { font_ = std::move(font); }

    // Makes the run's native font and metrics those of `measurer`.
    void Measure(platform::TextMeasurer& measurer) const { font_->Measure(measurer); }
    // The font as `Measure` made it; Measure must have run.
    const platform::Font& NativeFont() const { return font_->Native(); }

    // Metrics in pixels, valid after Measure.
    int FontHeight() const { return Metrics().height + Metrics().externalLeading; }
    int TextHeight() const { return Metrics().height; }
    int Overhang() const { return Metrics().overhang; }
    int Descent() const { return Metrics().descent; }

private:
    const platform::FontMetrics& Metrics() const { return NativeFont().Metrics(); }

    std::shared_ptr<const RunFont> font_;    // never null
    std::shared_ptr<const TUrlTarget> url_;  // none: no link
};

// The runs are held by value, side by side: a long page has tens of
// thousands.  A run's address holds until the next run is added.
class TFontList {
public:
    std::size_t Count() const { return runs_.size(); }
    TFontObj& operator[](std::size_t index) { return runs_[index]; }
    const TFontObj& operator[](std::size_t index) const { return runs_[index]; }
    template <typename... Args>
    TFontObj& Emplace(Args&&... args) {
        return runs_.emplace_back(std::forward<Args>(args)...);
    }
    TFontObj* begin() { return runs_.begin(); }
    TFontObj* end() { return runs_.end(); }
    const TFontObj* begin() const { return runs_.begin(); }
    const TFontObj* end() const { return runs_.end(); }
    // Gives back the room growth left over (the runs are complete).
    void ShrinkToFit() { runs_.shrink_to_fit(); }
    // Drops the runs that start at or past the text's end, which cover
    // nothing (a link or font closed last), keeping the first run.
    void DropEmptyTail(int textLength) {
        while (runs_.size() > 1 && runs_.back().Pos >= textLength) runs_.pop_back();
    }
    // Makes every run use the table's copy of its font.
    void ShareFonts(FontTable& table);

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
    // Makes every run measured by the measurer.  Layout, measuring and
    // painting call it first.
    void Prepare(platform::TextMeasurer& measurer);

private:
    // Most sections have a single run, kept inside the list.
    SmallVector<TFontObj, 1> runs_;
};

}  // namespace quillery
