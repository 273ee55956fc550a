#pragma once
// Attribute symbols: what the HTML reader stores in TAttribute::Which for
// each attribute it keeps.  The value of a symbol is the position of its name
// in the reader's attribute table (counted from 1); the table names VALUE
// twice, and the second entry (position 30) can never match, so 30 is never
// produced.  0 is "no symbol".  Code must use the names, never the numbers.
#include <cstdint>

namespace quillery {

// One symbol byte: what TAttribute::Which holds.
using Symbol = std::uint8_t;

inline constexpr Symbol HrefSy = 1;
inline constexpr Symbol NameSy = 2;
inline constexpr Symbol SrcSy = 3;
inline constexpr Symbol AltSy = 4;
inline constexpr Symbol AlignSy = 5;
inline constexpr Symbol TextSy = 6;
inline constexpr Symbol BgColorSy = 7;
inline constexpr Symbol LinkSy = 8;
inline constexpr Symbol BackgroundSy = 9;
inline constexpr Symbol ColSpanSy = 10;
inline constexpr Symbol RowSpanSy = 11;
inline constexpr Symbol BorderSy = 12;
inline constexpr Symbol CellPaddingSy = 13;
inline constexpr Symbol CellSpacingSy = 14;
inline constexpr Symbol VAlignSy = 15;
inline constexpr Symbol WidthSy = 16;
inline constexpr Symbol StartSy = 17;
inline constexpr Symbol ValueSy = 18;
inline constexpr Symbol TypeSy = 19;
inline constexpr Symbol CheckBoxSy = 20;
inline constexpr Symbol RadioSy = 21;
inline constexpr Symbol MethodSy = 22;
inline constexpr Symbol ActionSy = 23;
inline constexpr Symbol CheckedSy = 24;
inline constexpr Symbol SizeSy = 25;
inline constexpr Symbol MaxLengthSy = 26;
inline constexpr Symbol ColsSy = 27;
inline constexpr Symbol RowsSy = 28;
inline constexpr Symbol MultipleSy = 29;
// 30: the table's second VALUE entry, shadowed by ValueSy.
inline constexpr Symbol SelectedSy = 31;
inline constexpr Symbol FaceSy = 32;
inline constexpr Symbol ColorSy = 33;
inline constexpr Symbol TranspSy = 34;
inline constexpr Symbol ClearSy = 35;
inline constexpr Symbol IsMapSy = 36;
inline constexpr Symbol BorderColorSy = 37;
inline constexpr Symbol UseMapSy = 38;
inline constexpr Symbol ShapeSy = 39;
inline constexpr Symbol CoordsSy = 40;
inline constexpr Symbol NoHrefSy = 41;
inline constexpr Symbol HeightSy = 42;
inline constexpr Symbol PlainSy = 43;
inline constexpr Symbol TargetSy = 44;
inline constexpr Symbol NoResizeSy = 45;
inline constexpr Symbol ScrollingSy = 46;
inline constexpr Symbol HSpaceSy = 47;
inline constexpr Symbol LanguageSy = 48;
inline constexpr Symbol FrameBorderSy = 49;
inline constexpr Symbol MarginWidthSy = 50;
inline constexpr Symbol MarginHeightSy = 51;
inline constexpr Symbol LoopSy = 52;
inline constexpr Symbol OnClickSy = 53;
inline constexpr Symbol WrapSy = 54;
inline constexpr Symbol NoShadeSy = 55;
inline constexpr Symbol HttpEquivSy = 56;
inline constexpr Symbol ContentSy = 57;
inline constexpr Symbol EncTypeSy = 58;
// A name the table does not know; the attribute is still stored.
inline constexpr Symbol OtherAttributeSy = 59;

}  // namespace quillery
