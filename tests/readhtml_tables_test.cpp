// The scanner's vocabularies: tags, attributes, entities, colours and font
// sizes.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/readhtml/attribute_names.h"
#include "engine/readhtml/colors.h"
#include "engine/readhtml/entities.h"
#include "engine/readhtml/font_sizes.h"
#include "engine/readhtml/tags.h"

namespace quillery {
namespace {

// Walks the table in order: each name must look up to its start symbol when not closing, and to
// its end symbol when closing, or to Sy::UnknownTag when it has no end symbol.
TEST(ReadHtmlTagTable, SixtyFiveNamesFortyEightWithAClosingForm) {
    ASSERT_EQ(TagTable().size(), 65u);
    std::set<Sy> symbols;
    std::size_t closing = 0;
    for (std::size_t i = 0; i < TagTable().size(); ++i) {
        const TagName& tag = TagTable()[i];
        // The 48 tags that have a closing form must come first in the table, because the index
        // alone decides here whether `end` is set; reordering the table breaks this check.
        EXPECT_EQ(tag.end.has_value(), i < 48) << tag.name;
        EXPECT_EQ(LookupTag(tag.name, false), tag.start) << tag.name;
        EXPECT_EQ(LookupTag(tag.name, true), tag.end.value_or(Sy::UnknownTag)) << tag.name;
        symbols.insert(tag.start);
        if (tag.end) {
            symbols.insert(*tag.end);
            ++closing;
        }
    }
    EXPECT_EQ(closing, 48u);
    // 65 start symbols plus 48 end symbols make 113 distinct values only if no two tag forms share
    // a symbol; any duplicate would shrink the set.
    EXPECT_EQ(symbols.size(), 65u + 48u);  // no symbol stands for two forms
    EXPECT_EQ(LookupTag("BLINK", false), Sy::UnknownTag);
    EXPECT_EQ(LookupTag("", true), Sy::UnknownTag);
    // LookupTag does not fold case, so callers must upper-case tag names before they look them up.
    EXPECT_EQ(LookupTag("b", false), Sy::UnknownTag);  // names are looked up in upper case
}

// Counts the start symbols that KeepsAttributes accepts, and checks that no closing form keeps its
// attributes.
TEST(ReadHtmlTagTable, ThirtyOneTagsKeepTheirAttributes) {
    std::size_t keepers = 0;
    for (const TagName& tag : TagTable()) {
        if (KeepsAttributes(tag.start)) ++keepers;
        if (tag.end) {
            EXPECT_FALSE(KeepsAttributes(*tag.end)) << tag.name;
        }
    }
    EXPECT_EQ(keepers, 31u);
    // Spot checks on both sides of the rule; Sy::UnknownTag must also drop its attributes.
    for (Sy dropping : {Sy::B, Sy::Li, Sy::Pre, Sy::Center, Sy::Dd, Sy::Page, Sy::Button, Sy::UnknownTag})
        EXPECT_FALSE(KeepsAttributes(dropping)) << static_cast<int>(dropping);
    for (Sy keeping : {Sy::Body, Sy::Img, Sy::Meta, Sy::Wrap, Sy::Script, Sy::Area})
        EXPECT_TRUE(KeepsAttributes(keeping)) << static_cast<int>(keeping);
}

// The table has 58 entries but only 57 distinct symbols, because "VALUE" appears at index 17 and
// at index 29 with the same symbol, so a lookup by name still gives one answer.
TEST(ReadHtmlAttributeTable, FiftyEightEntriesValueTwice) {
    ASSERT_EQ(AttributeTable().size(), 58u);
    std::set<Symbol> symbols;
    for (const AttributeName& attribute : AttributeTable()) {
        symbols.insert(attribute.symbol);
        EXPECT_EQ(LookupAttribute(attribute.name), attribute.symbol) << attribute.name;
        // OtherAttributeSy is the lookup's answer for a name it does not know, and 0 is never a
        // table symbol, so neither value may appear as an entry.
        EXPECT_NE(attribute.symbol, OtherAttributeSy);
        EXPECT_NE(attribute.symbol, 0);
    }
    EXPECT_EQ(symbols.size(), 57u);
    EXPECT_EQ(AttributeTable()[17].name, "VALUE");
    EXPECT_EQ(AttributeTable()[29].name, "VALUE");
    EXPECT_EQ(LookupAttribute("VALUE"), ValueSy);
    EXPECT_EQ(LookupAttribute("HTTP-EQUIV"), HttpEquivSy);
    // Unknown names, and known names in lower case, fall back to OtherAttributeSy rather than
    // failing.
    EXPECT_EQ(LookupAttribute("CLASS"), OtherAttributeSy);
    EXPECT_EQ(LookupAttribute("href"), OtherAttributeSy);  // names are looked up in upper case
    // The symbols the image maps act on.
    EXPECT_EQ(LookupAttribute("HREF"), HrefSy);
    EXPECT_EQ(LookupAttribute("SHAPE"), ShapeSy);
    EXPECT_EQ(LookupAttribute("COORDS"), CoordsSy);
    EXPECT_EQ(LookupAttribute("NOHREF"), NoHrefSy);
    EXPECT_EQ(LookupAttribute("TARGET"), TargetSy);
}

TEST(ReadHtmlEntityTable, HundredNamesInCodeOrder) {
    ASSERT_EQ(EntityNames().size(), 100u);
    EXPECT_EQ(LookupEntity("amp"), '&');
    EXPECT_EQ(LookupEntity("lt"), '<');
    EXPECT_EQ(LookupEntity("gt"), '>');
    EXPECT_EQ(LookupEntity("quot"), '"');
    // Entries 0 to 3 are the four markup characters. From entry 4 on, each name's code is its
    // index plus 156, so entry 4 gives 160 and the last entry, 99, gives 255. Inserting a name out
    // of code order shifts every later code.
    for (std::size_t i = 4; i < EntityNames().size(); ++i)
        EXPECT_EQ(LookupEntity(EntityNames()[i]), static_cast<unsigned char>(i + 156)) << EntityNames()[i];
    EXPECT_EQ(LookupEntity("nbsp"), 160);
    EXPECT_EQ(LookupEntity("copy"), 169);
    EXPECT_EQ(LookupEntity("times"), 215);
    EXPECT_EQ(LookupEntity("yuml"), 255);
    // Entity names are case sensitive: "ETH" and "eth" are different characters, and "AMP" is
    // unknown.
    EXPECT_EQ(LookupEntity("ETH"), 208);
    EXPECT_EQ(LookupEntity("eth"), 240);
    EXPECT_EQ(LookupEntity("AMP"), std::nullopt);
    EXPECT_EQ(LookupEntity("euro"), std::nullopt);
    EXPECT_EQ(LookupEntity(""), std::nullopt);
}

// One ColorFromText case: the text, whether it must be accepted, and the colour expected when it
// is.
struct ColorCase {
    const char* name;
    std::string text;
    bool isColor;
    platform::Color color;
};

// Names the case in test listings instead of dumping its fields.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ReadHtmlColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ReadHtmlColors, ReadOrLeftAlone) {
    // The output starts at a marker value, so the test can see that a rejected text leaves it
    // unchanged rather than zeroing it.
    constexpr platform::Color kUntouched = 0x123456;
    platform::Color color = kUntouched;
    EXPECT_EQ(ColorFromText(GetParam().text, color), GetParam().isColor);
    EXPECT_EQ(color, GetParam().isColor ? GetParam().color : kUntouched);
}

// Colour names are accepted in any case. Hex is accepted with or without '#', and a short hex is
// read as a plain number, so "#abc" gives 0x000ABC. The first '#' is removed wherever it stands,
// so "12#34" gives 0x1234. Only the low 24 bits are kept, so "#7F00FF00" gives 0x00FF00. Blanks,
// non-hex digits, a second '#', more than eight digits, a lone '#', empty text and a sign are all
// rejected.
INSTANTIATE_TEST_SUITE_P(
    ReadHtml, ReadHtmlColors,
    ::testing::Values(ColorCase{"NameLowerCase", "red", true, 0xFF0000},
                      ColorCase{"NameMixedCase", "Fuchsia", true, 0xFF00FF},
                      ColorCase{"Silver", "SILVER", true, 0xC0C0C0},
                      ColorCase{"Olive", "olive", true, 0x808000},
                      ColorCase{"Hex", "#FF8000", true, 0xFF8000},
                      ColorCase{"HexLowerCase", "#0a0b0c", true, 0x0A0B0C},
                      ColorCase{"HexWithoutHash", "ff8000", true, 0xFF8000},
                      ColorCase{"ShortHexIsANumber", "#abc", true, 0x000ABC},
                      ColorCase{"FirstHashAnywhereIsRemoved", "12#34", true, 0x1234},
                      ColorCase{"HighByteDropped", "#7F00FF00", true, 0x00FF00},
                      ColorCase{"WordOfHexDigits", "Beef", true, 0x00BEEF},
                      ColorCase{"HexLookingName", "#bad", true, 0x000BAD},
                      ColorCase{"NameWithTail", "redx", false, 0},
                      ColorCase{"NameWithBlank", " red", false, 0},
                      ColorCase{"HexWithBlank", "#FF 000", false, 0},
                      ColorCase{"NotHex", "#GG0000", false, 0},
                      ColorCase{"TwoHashes", "##FF0000", false, 0},
                      ColorCase{"TooManyDigits", "#123456789", false, 0},
                      ColorCase{"JustAHash", "#", false, 0},
                      ColorCase{"Empty", "", false, 0},
                      ColorCase{"SignedNumber", "-1", false, 0}),
    [](const ::testing::TestParamInfo<ColorCase>& test) { return std::string(test.param.name); });

// Each of the 16 named colours must be read by ColorFromText and give the colour stored beside its
// name.
TEST(ReadHtmlColorNames, SixteenNames) {
    ASSERT_EQ(ColorNames().size(), 16u);
    platform::Color color = 0;
    for (const ColorName& named : ColorNames()) {
        ASSERT_TRUE(ColorFromText(named.name, color)) << named.name;
        EXPECT_EQ(color, named.color) << named.name;
    }
}

// HTML sizes 1 to 7 index the normal or the preformatted table. Sizes outside that range are
// clamped, so 0 reads as size 1 (8) and 9 as size 7 (30 in preformatted text).
TEST(ReadHtmlFontSizes, HtmlSizesAndHeadings) {
    const int normal[] = {8, 10, 12, 14, 18, 24, 36};
    const int pre[] = {7, 8, 10, 12, 15, 20, 30};
    for (int size = 1; size <= 7; ++size) {
        EXPECT_EQ(FontSizeForHtmlSize(size, false), normal[size - 1]);
        EXPECT_EQ(FontSizeForHtmlSize(size, true), pre[size - 1]);
    }
    EXPECT_EQ(FontSizeForHtmlSize(0, false), 8);
    EXPECT_EQ(FontSizeForHtmlSize(9, true), 30);
    const int headings[] = {12, 24, 18, 15, 12, 10, 8};
    // Levels 1 to 6 give sizes falling from 24 to 8; level 0 and level 7, outside that range, both
    // give 12.
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(HeadingFontSize(level), headings[level]);
    EXPECT_EQ(HeadingFontSize(7), 12);
}

}  // namespace
}  // namespace quillery
