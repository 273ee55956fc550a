/*
 * Builds the three kinds of list item and keeps each item's number font shared with the rest of
 * the document. Each constructor sets ListKind on top of TSection, and the ordered one also sets
 * ListType and ListNumber for PaintListMarker to read. The copy constructors point SectionFont at
 * the source's font. RefreshFonts recolours that font with the parent list's FontColor, and
 * ShareFonts swaps it for the equal font held in the given table.
 */
#include "engine/htmlsbs1/list_items.h"

#include "engine/htmlsubs/section_list.h"

namespace quillery {

TUListItem::TUListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags)
    : TSection(level, Justification::Left, url, font, flags), SectionFont(std::make_shared<const TMyFont>(font)) {
    ListKind = kListKindBulleted;
}

TUListItem::TUListItem(TSectionList& root, const TUListItem& source)
    : TSection(root, source), Plain(source.Plain), SectionFont(source.SectionFont) {}

void TUListItem::RefreshFonts() {
    TSection::RefreshFonts();
    // The shared font is const, so it is copied out and only its Color changes before it goes back
    // through the root's SharedFonts; ParentList must already be set.
    TMyFont font = *SectionFont;
    font.Color = ParentList->FontColor;
    SectionFont = ParentList->SharedFonts.ShareFont(font);
}

void TUListItem::ShareFonts(FontTable& table) {
    TSection::ShareFonts(table);
    SectionFont = table.ShareFont(*SectionFont);
}

std::unique_ptr<TSectionBase> TUListItem::Clone(TSectionList& root) const {
    return std::make_unique<TUListItem>(root, *this);
}

TDListItem::TDListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags)
    : TUListItem(level, url, font, flags) {
    ListKind = kListKindDefinition;
}

std::unique_ptr<TSectionBase> TDListItem::Clone(TSectionList& root) const {
    return std::make_unique<TDListItem>(root, *this);
}

TOListItem::TOListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags,
                       char32_t type, int number)
    : TUListItem(level, url, font, flags), ListType(type) {
    ListKind = kListKindOrdered;
    // ListNumber is a TSection field; PaintListMarker turns it into the marker text with ListType.
    ListNumber = number;
}

TOListItem::TOListItem(TSectionList& root, const TOListItem& source) : TUListItem(root, source), ListType(source.ListType) {}

std::unique_ptr<TSectionBase> TOListItem::Clone(TSectionList& root) const {
    return std::make_unique<TOListItem>(root, *this);
}

}  // namespace quillery
