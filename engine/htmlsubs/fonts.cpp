/*
 * Scales and describes fonts, builds font runs, caches each font's native font per measurer, keeps
 * the document's table of shared fonts and finds runs by text position. Prepare measures each
 * run's shared RunFont, which skips a measurer it has already served. RunAt, FontAt and RunLength
 * then binary-search the runs by their start position.
 */
#include "engine/htmlsubs/fonts.h"

#include <algorithm>

namespace quillery {

void TMyFont::SetNormalSize(int fontSize, int normalSize) {
    NormalSize = normalSize;
    // Multiplied in long long before dividing, so large sizes don't overflow int. For example,
    // NormalSize 10 with fontSize 15 gives 150 / 12 = 12, truncated.
    Size = static_cast<int>(static_cast<long long>(normalSize) * fontSize / 12);
}

void TMyFont::AddStyle(const StyleFlags& flags) {
    Bold = Bold || flags.bold;
    Italic = Italic || flags.italic;
    Underline = Underline || flags.underline;
    StrikeOut = StrikeOut || flags.strikeout;
}

platform::FontDescription TMyFont::Description() const {
    platform::FontDescription d;
    d.face = Name;
    // The font system needs a size it can make; pages can ask for none.
    d.points = std::clamp(Size, 1, 500);
    d.bold = Bold;
    d.italic = Italic;
    d.underline = Underline;
    d.strikeout = StrikeOut;
    return d;
}

TFontObj::TFontObj(int pos, std::shared_ptr<const RunFont> font, std::shared_ptr<const TUrlTarget> url)
    : Pos(pos), font_(std::move(font)), url_(std::move(url)) {}

TFontObj::TFontObj(int pos, const TMyFont& font, std::shared_ptr<const TUrlTarget> url)
    : TFontObj(pos, std::make_shared<const RunFont>(font), std::move(url)) {}

TFontObj::TFontObj(int pos, const TMyFont& font, const TUrlTarget& url)
    : TFontObj(pos, font, url.Url.empty() && url.Target.empty() ? nullptr : std::make_shared<const TUrlTarget>(url)) {}

const TUrlTarget& TFontObj::UrlTarget() const {
    static const TUrlTarget kNoLink;
    return url_ ? *url_ : kNoLink;
}

void RunFont::Measure(platform::TextMeasurer& measurer) const {
    // The font is fetched again only for a different measurer serial, or when none has been
    // fetched yet.
    if (measuredBy_ == measurer.Serial() && native_ != nullptr) return;
    native_ = &measurer.GetFont(Font.Description());
    measuredBy_ = measurer.Serial();
}

std::shared_ptr<const RunFont> FontTable::Share(const TMyFont& font) {
    const auto found = fonts_.find(font);
    if (found != fonts_.end()) return *found;
    // The lookup above found no equal font, so this insert stores the new copy and returns it.
    return *fonts_.insert(std::make_shared<const RunFont>(font)).first;
}

std::shared_ptr<const TMyFont> FontTable::ShareFont(const TMyFont& font) {
    std::shared_ptr<const RunFont> shared = Share(font);
    // Aliasing constructor: the result shares ownership of the RunFont but points at its Font
    // member.
    return std::shared_ptr<const TMyFont>(shared, &shared->Font);
}

int TFontList::RunIndexAt(int pos) const {
    // Runs are ordered by Pos: the last one starting at or before pos.
    int low = 0;
    int high = static_cast<int>(Count()) - 1;
    while (low < high) {
        // mid is rounded up so that low = mid always makes progress. Runs at 0, 5, 9 and pos 7:
        // mid 1 (5 <= 7) sets low to 1, mid 2 (9 > 7) sets high to 1, giving run 1. A pos before
        // every start ends at 0.
        const int mid = (low + high + 1) / 2;
        if ((*this)[static_cast<std::size_t>(mid)].Pos <= pos) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

TFontObj& TFontList::RunAt(int pos) { return (*this)[static_cast<std::size_t>(RunIndexAt(pos))]; }

const TFontObj& TFontList::RunAt(int pos) const { return (*this)[static_cast<std::size_t>(RunIndexAt(pos))]; }

const platform::Font& TFontList::FontAt(int pos, int& overhang) const {
    const TFontObj& run = RunAt(pos);
    overhang = run.Overhang();
    return run.NativeFont();
}

int TFontList::RunLength(int pos, int textLength) const {
    const std::size_t next = static_cast<std::size_t>(RunIndexAt(pos)) + 1;
    // Capped at textLength in case the next run starts past the text's end. For example, pos 7
    // with the next run at 9 gives 2.
    if (next < Count()) return std::min((*this)[next].Pos, textLength) - pos;
    return textLength - pos;
}

void TFontList::Prepare(platform::TextMeasurer& measurer) {
    for (const TFontObj& run : runs_) run.Measure(measurer);
}

void TFontList::ShareFonts(FontTable& table) {
    // Runs with equal fonts end up sharing one RunFont, so Prepare measures each distinct font
    // once per measurer.
    for (TFontObj& run : runs_) run.SetFont(table.Share(run.TheFont()));
}

}  // namespace quillery
