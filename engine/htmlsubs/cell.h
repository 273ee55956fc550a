#pragma once
// TCell: a container of sections in source order (the document root, a
// table cell, a caption).  Its layout keeps the margins, list levels and
// floating images in an indent manager of its own while it runs.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/htmlsubs/indent.h"
#include "engine/htmlsubs/section_base.h"
#include "engine/htmlun2/free_list.h"
#include "platform/core/canvas.h"

namespace quillery {

class TSectionList;

class TCell : public TFreeList<TSectionBase> {
public:
    explicit TCell(TSectionList* root);
    // Copies every section of `source` through its Clone for `root`.
    TCell(TSectionList& root, const TCell& source);

    TSectionList* Root;
    int StartY = 0;
    int FirstCursor = 0;
    int CursorCount = 0;
    platform::Color BackgroundColor = 0xFFFFFF;
    // One bit, sharing its word with the count of laid-out sections.
    bool HasBackground : 1 = false;

    // Appends the section (none: nothing) and makes it part of the document.
    void AddSection(std::unique_ptr<TSectionBase> section);

    int Layout(platform::TextMeasurer& measurer, int y, int width, int& maxWidth, int& cursor);
    // The widest the content can be squeezed to and the width it takes
    // unwrapped.  Kept until the sections, the fonts, the measurer or the
    // root's MeasureGeneration change, so that tables nested in tables
    // measure each cell's content once.
    void MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth);
    // Moves the laid-out content down and its cursor positions on (see
    // TSectionBase::MoveBy).  StartY and FirstCursor move at once; the
    // sections keep their places until SettleMoves hands the move down.
    void MoveBy(int dy, int dcursor);
    void SettleMoves();
    int Paint(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, int x, int y);
    void RefreshFonts();

    // The first section whose band (by FlowHeight, from 0) holds y, its top
    // and index; null when y is below them all.
    TSectionBase* SectionAtY(int y, int& sectionTop, int& index) const;
    bool UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
               std::unique_ptr<TUrlTarget>& url);
    bool ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY);
    int CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret);
    int FindText(int start, std::u32string_view text, bool matchCase);
    bool CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y);
    bool CharAt(int cursor, char32_t& ch, CursorObject& object);
    void CopySelection(SelTextCount& buffer);

private:
    // Index of the first section whose PaintHeight band may reach y (the
    // tops are kept by Layout, so painting and hit tests search, not walk).
    std::size_t FirstSectionReaching(int y) const;
    void ShowLayoutError(const std::exception& error) const;

    // A section's top relative to StartY, and the largest paint bottom of
    // the sections up to it, from the last layout.
    struct SectionPlace {
        int top = 0;
        int reach = 0;
    };
    // Where each section stands, kept for containers of many sections so
    // that painting starts at the first one the clip reaches; a table cell
    // of a paragraph or two walks its sections instead, and has no list.
    static constexpr std::size_t kIndexedSections = 8;

    // A long table has a container for each cell: the fields are ordered
    // so that they pack without gaps.
    static constexpr std::size_t kCountBits = 0x3FFFFFFF;  // more sections than any memory holds
    int laidOutCount_ : 31 = -1;  // sections at the last layout (masked by kCountBits); -1: none
    // The kept widths (measuredMin_, measuredMax_) were measured by the
    // measurer of this Serial (never 0; 0: none kept) at this
    // MeasureGeneration of the root.
    std::uint32_t measuredGeneration_ = 0;
    int measuredMin_ = 0;
    int measuredMax_ = 0;
    int flowHeight_ = 0;
    int width_ = 0;  // the width of the last layout
    int pendingDy_ = 0;       // moves not yet handed to the sections
    int pendingDcursor_ = 0;
    std::uint64_t measuredBy_ = 0;
    std::unique_ptr<std::vector<SectionPlace>> places_;  // none when not indexed
};

}  // namespace quillery
