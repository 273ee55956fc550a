#pragma once
// TSection: the paragraph of the engine.  Text with font runs, inline
// images (byte 4) and form controls (byte 2), laid out into lines inside
// the margins the container's indent manager gives at each y.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/htmlsubs/fonts.h"
#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/image_obj.h"
#include "engine/htmlsubs/section_base.h"
#include "engine/htmlun2/small_vector.h"
#include "engine/latin1/narrow_text.h"
#include "platform/core/sparse_text.h"

namespace quillery {

inline constexpr char32_t kImageByte = 4;
inline constexpr char32_t kControlByte = 2;
static_assert(static_cast<unsigned char>(kWideByte) == platform::kWideMarker);

enum class Justification : std::uint8_t { Left = 1, Center = 2, Right = 3 };

// One laid-out line.
struct LineRec {
    int Start = 0;        // first character
    int Count = 0;        // characters, trailing spaces included
    int LineHeight = 0;
    int Descent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int PaintHeight = 0;  // from the line's top, floats started on it included
    int LineIndent = 0;
    int Top = 0;          // top relative to the section's top
    int Reach = 0;        // the lowest Top + PaintHeight of this line and those above it
    int PaintX = 0;       // where the line was last painted, for hit tests

    int Height() const { return SpaceBefore + LineHeight + SpaceAfter; }
};

// What the reader tells a section about the text being read.
struct ReaderStyle {
    StyleFlags flags;
    std::uint8_t subSup = 0;
};

class TSection : public TSectionBase {
public:
    TSection(int level, Justification justify, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags);
    TSection(TSectionList& root, const TSection& source);

    // A long page has tens of thousands of sections: the fields are ordered
    // so that they pack without gaps, and a section of one line in one font
    // holds both inside itself.
    int Level;
    NarrowText Text;
    TFontList Fonts;
    TImageObjList Images;
    int Indent;
    int ListNumber = 0;
    int StartX = 0;
    std::uint8_t ListKind = 0;
    Justification Justify;
    std::uint8_t ClearMode = 0;
    SmallVector<LineRec, 1> Lines;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;

    // Slot 13.  A space that would follow a space (or start the text) is
    // dropped, unless the section keeps its spaces.
    void AddText(std::u32string_view text);
    // The same for text as UTF-8, the reader's form: decoded straight into
    // the section's text.
    void AddUtf8Text(std::string_view utf8);
    void ChangeFont(TSectionList& root, const TMyFont& font, const ReaderStyle& style);
    // Link start (url given) or end (none).
    void MarkLink(TSectionList& root, const TMyFont& font, const ReaderStyle& style, const TUrlTarget* url);
    TImageObj& AddImage(TSectionList& root, const TAttributeList& attributes, TCell* cell);
    // Takes a made control: hidden ones are only kept, others get byte 2.
    void AddFormControl(std::unique_ptr<TFormControlObj> control);
    // The controls that have a byte in the text, by position.
    const std::vector<TFormControlObj*>& FormControls() const;
    // Makes the runs' fonts the table's copies, drops the runs that cover
    // nothing at the text's end, and gives back the room the runs' growth
    // left over: the section is complete.
    virtual void ShareFonts(FontTable& table);
    void SetClear(const TAttributeList& attributes);
    Justification EnsureContent();

    void CopySelection(SelTextCount& buffer) override;
    int Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) override;
    int Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int x, int y) override;
    bool UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
               std::unique_ptr<TUrlTarget>& url) override;
    bool ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY) override;
    int CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret) override;
    int FindText(int start, std::u32string_view text, bool matchCase) override;
    bool CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y) override;
    bool CharAt(int cursor, char32_t& ch, CursorObject& object) override;
    void RefreshFonts() override;
    void MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) override;

    int TextLength() const { return static_cast<int>(Text.size()); }
    TFormControlObj* ControlAt(int pos) const;
    // The width of characters [from, from + count) as a line lays them out
    // (images and controls by their size, floats taking none).
    int PiecesWidth(int from, int count) const;
    // The width of a laid-out line's text, trailing spaces excluded.
    int LineTextWidth(const LineRec& line) const;
    // The line holding y (relative to the section's top), or -1.
    int LineAtY(int y) const;

    // The run, image or control pieces of [from, from + count), in order.
    struct Piece {
        int start = 0;
        int count = 0;
        TImageObj* image = nullptr;        // an image byte
        TFormControlObj* control = nullptr;  // a control byte
        const TFontObj* run = nullptr;     // text: its run
    };
    template <typename Visit>
    void ForEachPiece(int from, int count, Visit&& visit) const;

    // Calls `use` with characters [from, from + count): as Latin-1 bytes
    // (std::string_view) when none is stored wide, the common case that
    // measuring and drawing take as it stands, else as code points
    // (std::u32string_view, valid during the call; `use` must not call
    // WithText again).
    template <typename Use>
    decltype(auto) WithText(int from, int count, Use&& use) const {
        const auto start = static_cast<std::size_t>(from);
        const auto length = static_cast<std::size_t>(count);
        if (!Text.HasWide(start, length)) return use(Text.Slice(start, length));
        thread_local std::u32string scratch;
        return use(Text.Expand(start, length, scratch));
    }

    // The same for measuring, which needs no code points: characters
    // [from, from + count) as Latin-1 bytes when none is stored wide, else
    // as the bytes with their wide characters listed aside.
    template <typename Measure>
    decltype(auto) WithMeasurableText(int from, int count, Measure&& measure) const {
        const auto start = static_cast<std::size_t>(from);
        const auto length = static_cast<std::size_t>(count);
        const std::span<const char32_t> wide = Text.WideIn(start, length);
        if (wide.empty()) return measure(Text.Slice(start, length));
        return measure(platform::SparseText{Text.Slice(start, length), wide});
    }

    // Pre-formatted text does not wrap and clips its lines.
    virtual bool Wraps() const { return true; }
    // Pre-formatted text keeps every space it is given.
    virtual bool KeepsSpaces() const { return false; }

protected:
    void PaintListMarker(platform::Canvas& canvas, int x, int baseline, int lineTop, const LineRec& line);
    // True when text given now loses a leading space.
    bool DropsLeadingSpace() const;

private:
    friend class SectionLayout;
    void PaintLine(platform::Canvas& canvas, LineRec& line, int x, int sectionTop);
    void PaintText(platform::Canvas& canvas, const Piece& piece, int x, int baseline);
    int CharacterUnder(const LineRec& line, int x, bool nearest) const;

    // The form controls, made only for a section that has any: most have none.
    struct Controls {
        std::vector<TFormControlObj*> placed;  // by position; owned by `owned`
        std::vector<int> positions;            // the position of each placed control
        std::vector<std::unique_ptr<TFormControlObj>> owned;
    };
    std::unique_ptr<Controls> controls_;
};

template <typename Visit>
void TSection::ForEachPiece(int from, int count, Visit&& visit) const {
    const int end = std::min(from + count, TextLength());
    int p = from;
    while (p < end) {
        Piece piece;
        piece.start = p;
        const char32_t c = Text.StoredByte(static_cast<std::size_t>(p));
        if (c == kImageByte && Images.ImageAt(p) != nullptr) {
            piece.count = 1;
            piece.image = Images.ImageAt(p);
        } else if (c == kControlByte && ControlAt(p) != nullptr) {
            piece.count = 1;
            piece.control = ControlAt(p);
        } else {
            const int runEnd = p + Fonts.RunLength(p, end);
            int q = p + 1;
            while (q < runEnd && Text.StoredByte(static_cast<std::size_t>(q)) != kImageByte &&
                   Text.StoredByte(static_cast<std::size_t>(q)) != kControlByte) {
                ++q;
            }
            piece.count = q - p;
            piece.run = &Fonts.RunAt(p);
        }
        if (!visit(piece)) return;
        p += piece.count;
    }
}

}  // namespace quillery
