#pragma once
// List items: text sections that start with a marker drawn left of their
// first line.  A bulleted item (unless Plain) gets a small circle, an
// ordered item its number in the list's style, a definition item nothing.
// All are left-aligned.
#include <cstdint>
#include <memory>

#include "engine/htmlsubs/section.h"

namespace quillery {

// TSection::ListKind of each kind of item.
inline constexpr std::uint8_t kListKindOrdered = 1;
inline constexpr std::uint8_t kListKindBulleted = 2;
inline constexpr std::uint8_t kListKindDefinition = 3;

class TUListItem : public TSection {
public:
    TUListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags);
    TUListItem(TSectionList& root, const TUListItem& source);

    bool Plain = false;  // no bullet
    // The font the item was made with, without style flags: an ordered
    // item's number is drawn in it.  Never null.
    std::shared_ptr<const TMyFont> SectionFont;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    void RefreshFonts() override;
    void ShareFonts(FontTable& table) override;
};

class TDListItem : public TUListItem {
public:
    TDListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags);
    TDListItem(TSectionList& root, const TDListItem& source) : TUListItem(root, source) {}

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
};

class TOListItem : public TUListItem {
public:
    // `type` is the list's TYPE: '1', 'A', 'a', 'I' or 'i'.
    TOListItem(int level, const TUrlTarget& url, const TMyFont& font, const StyleFlags& flags, char32_t type,
               int number);
    TOListItem(TSectionList& root, const TOListItem& source);

    char32_t ListType;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
};

}  // namespace quillery
