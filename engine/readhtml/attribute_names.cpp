// The attribute vocabulary.
#include "engine/readhtml/attribute_names.h"

#include <array>

namespace quillery {
namespace {

// The 58 entries are matched in order by exact comparison. The second VALUE entry carries the same
// symbol as the first, so removing it would change the count the header states and the span
// AttributeTable returns, but no look-up.
constexpr std::array<AttributeName, 58> kAttributes = {{
    {"HREF", HrefSy},
    {"NAME", NameSy},
    {"SRC", SrcSy},
    {"ALT", AltSy},
    {"ALIGN", AlignSy},
    {"TEXT", TextSy},
    {"BGCOLOR", BgColorSy},
    {"LINK", LinkSy},
    {"BACKGROUND", BackgroundSy},
    {"COLSPAN", ColSpanSy},
    {"ROWSPAN", RowSpanSy},
    {"BORDER", BorderSy},
    {"CELLPADDING", CellPaddingSy},
    {"CELLSPACING", CellSpacingSy},
    {"VALIGN", VAlignSy},
    {"WIDTH", WidthSy},
    {"START", StartSy},
    {"VALUE", ValueSy},
    {"TYPE", TypeSy},
    {"CHECKBOX", CheckBoxSy},
    {"RADIO", RadioSy},
    {"METHOD", MethodSy},
    {"ACTION", ActionSy},
    {"CHECKED", CheckedSy},
    {"SIZE", SizeSy},
    {"MAXLENGTH", MaxLengthSy},
    {"COLS", ColsSy},
    {"ROWS", RowsSy},
    {"MULTIPLE", MultipleSy},
    {"VALUE", ValueSy},  // never reached: the entry above matches first
    {"SELECTED", SelectedSy},
    {"FACE", FaceSy},
    {"COLOR", ColorSy},
    {"TRANSP", TranspSy},
    {"CLEAR", ClearSy},
    {"ISMAP", IsMapSy},
    {"BORDERCOLOR", BorderColorSy},
    {"USEMAP", UseMapSy},
    {"SHAPE", ShapeSy},
    {"COORDS", CoordsSy},
    {"NOHREF", NoHrefSy},
    {"HEIGHT", HeightSy},
    {"PLAIN", PlainSy},
    {"TARGET", TargetSy},
    {"NORESIZE", NoResizeSy},
    {"SCROLLING", ScrollingSy},
    {"HSPACE", HSpaceSy},
    {"LANGUAGE", LanguageSy},
    {"FRAMEBORDER", FrameBorderSy},
    {"MARGINWIDTH", MarginWidthSy},
    {"MARGINHEIGHT", MarginHeightSy},
    {"LOOP", LoopSy},
    {"ONCLICK", OnClickSy},
    {"WRAP", WrapSy},
    {"NOSHADE", NoShadeSy},
    {"HTTP-EQUIV", HttpEquivSy},
    {"CONTENT", ContentSy},
    {"ENCTYPE", EncTypeSy},
}};

}  // namespace

// The span covers every entry in the order shown, both VALUE entries included.
std::span<const AttributeName> AttributeTable() { return kAttributes; }

// A linear scan from the first entry. A lower- or mixed-case name such as "href" equals no entry
// and gets OtherAttributeSy, so callers must upper-case the name first.
Symbol LookupAttribute(std::string_view upperName) {
    for (const AttributeName& attribute : kAttributes) {
        if (attribute.name == upperName) return attribute.symbol;
    }
    // Also reached for an empty name, since no entry is empty.
    return OtherAttributeSy;
}

}  // namespace quillery
