// The document builder on pages no author writes: nesting far past any
// sense, huge attribute values and words, bytes that are no text, tags and
// comments cut off at the end.  Every read must end (quietly or with
// EParseError), within the default stack, keeping what it read bounded,
// and give a model that lays out and copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/text_dump.h"
#include "engine/readhtml/readhtml.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/errors.h"
#include "support/model_doc.h"

namespace quillery {
namespace {

// Builds the string from `times` copies of `piece` back to back, and reserves the full length
// first so the string never regrows. For example, Repeat("<UL>", 3) gives "<UL><UL><UL>", and
// Repeat("<UL>", kDeep) reserves 400000 bytes. A count of zero gives an empty string.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// What ReadHostile gathers from one read: whether EParseError was thrown, how many top-level
// entries the root holds, and the text copied from the laid-out model.
struct Outcome {
    bool parseError = false;
    std::size_t sections = 0;
    std::string text;  // the Select-All text
};

// Reads the page, lays it out and copies it all.
Outcome ReadHostile(std::string_view page) {
    testing::ModelDoc doc;
    TNameList names;
    Outcome outcome;
    // Only EParseError is caught, so the model built before the error is still counted and laid
    // out below; any other exception leaves the test and fails it.
    try {
        ReadHtmlBuffer(doc.root, names, page);
    } catch (const EParseError&) {
        outcome.parseError = true;
    }
    // Counting and laying out run on both paths, so even a model cut short by EParseError must lay
    // out and copy.
    outcome.sections = doc.root.Count();
    outcome.text = DocumentText(doc.root, doc.canvas.Measurer(), 300);
    return outcome;
}

// The repeat count for the nesting cases. Case "Mixed" uses kDeep / 5, which is 20000 repeats of
// its seven opening tags.
constexpr std::size_t kDeep = 100000;

// One way to nest: `open` is repeated `times` times before the text and `close` as often after it.
// An empty `close` leaves every level open until the source ends.
struct NestingCase {
    const char* name;
    const char* open;
    const char* close;
    std::size_t times = kDeep;
};

// Lets gtest print a case by its name instead of dumping its long tag strings.
void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class ReadHtmlBuildDeepNesting : public ::testing::TestWithParam<NestingCase> {};

// The text at the bottom and after the nesting is still read; the nesting
// past the cap is read at the level of the cap.
TEST_P(ReadHtmlBuildDeepNesting, EndsWithTheTextInside) {
    const NestingCase& c = GetParam();
    // For example, UL with times 2 reads "<UL><UL>deep</UL></UL>after". Both words must survive,
    // whatever depth the builder stops at.
    const Outcome outcome = ReadHostile(Repeat(c.open, c.times) + "deep" + Repeat(c.close, c.times) + "after");
    // Deep nesting, closed or not, is read quietly and never raises EParseError.
    EXPECT_FALSE(outcome.parseError);
    EXPECT_NE(outcome.text.find("deep"), std::string::npos);
    EXPECT_NE(outcome.text.find("after"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EveryNestingTag, ReadHtmlBuildDeepNesting,
    ::testing::Values(NestingCase{"UL", "<UL>", "</UL>"}, NestingCase{"OL", "<OL><LI>", "</OL>"},
                      NestingCase{"DIR", "<DIR>", "</DIR>"}, NestingCase{"MENU", "<MENU>", "</MENU>"},
                      NestingCase{"DL", "<DL><DD>", "</DL>"}, NestingCase{"BLOCKQUOTE", "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
                      NestingCase{"DIV", "<DIV ALIGN=right>", "</DIV>"}, NestingCase{"CENTER", "<CENTER>", "</CENTER>"},
                      NestingCase{"TableCell", "<TABLE><TR><TD>", "</TD></TR></TABLE>"},
                      NestingCase{"Caption", "<TABLE><CAPTION>", "</CAPTION></TABLE>"},
                      // Five nesting tags a repeat: far past the cap in fewer repeats.
                      NestingCase{"Mixed", "<UL><LI><DIV><TABLE><TD><CENTER><BLOCKQUOTE>",
                                  "</BLOCKQUOTE></CENTER></TABLE></DIV></UL>", kDeep / 5},
                      NestingCase{"Unclosed", "<UL><TABLE><TD><CENTER>", ""}),
    [](const ::testing::TestParamInfo<NestingCase>& tested) { return std::string(tested.param.name); });

// 1000 levels of UL are enough to pass kMaxNesting, which this test expects as the level of
// "deep".
TEST(ReadHtmlBuildHostile, NestingPastTheCapStaysAtTheCap) {
    testing::ModelDoc doc;
    TNameList names;
    ReadHtmlBuffer(doc.root, names, Repeat("<UL>", 1000) + "deep" + Repeat("</UL>", 1000) + "after");
    // The last two entries must be the sections holding "deep" and "after". dynamic_cast to a
    // reference throws std::bad_cast if they are not TSection, which fails the test.
    const auto& deep = dynamic_cast<const TSection&>(doc.root[doc.root.Count() - 2]);
    const auto& after = dynamic_cast<const TSection&>(doc.root[doc.root.Count() - 1]);
    EXPECT_EQ(deep.Text, U"deep");
    EXPECT_EQ(deep.Level, THtmlBuilder::kMaxNesting);
    EXPECT_EQ(after.Text, U"after");
    // The closing tags bring "after" back to level 0, even though only kMaxNesting of the 1000
    // openings took effect.
    EXPECT_EQ(after.Level, 0);
}

TEST(ReadHtmlBuildHostile, HugeAttributeValuesAreBoundedWhereTheyAreCopied) {
    // 50u << 20 is 52428800 bytes, and 1u << 20 is 1048576 bytes.
    const std::string huge(50u << 20, 'v');
    const std::string large(1u << 20, 'w');
    testing::ModelDoc doc;
    TNameList names;
    // Each of the 100 "<B>b</B>" pairs starts new font runs inside both the link and the FONT, so
    // the oversized HREF, TARGET and FACE values reach at least 100 runs.
    ReadHtmlBuffer(doc.root, names,
                   "<A HREF=\"" + huge + "\" TARGET=" + large + "><FONT FACE=\"" + large + "\">link" +
                       Repeat("<B>b</B>", 100) + "</FONT></A>");
    const auto& section = dynamic_cast<const TSection&>(doc.root[0]);
    ASSERT_GE(section.Fonts.Count(), 100u);
    const TFontObj& run = section.Fonts[0];
    // Each value comes out at exactly its bound: it is cut to that length, not dropped.
    EXPECT_EQ(run.UrlTarget().Url.size(), THtmlBuilder::kMaxLinkText);
    EXPECT_EQ(run.UrlTarget().Target.size(), THtmlBuilder::kMaxLinkText);
    EXPECT_EQ(run.TheFont().Name.size(), TSectionList::kMaxFontNameLength);
}

TEST(ReadHtmlBuildHostile, LargeAttributeValuesOfAnImageOrMapLayOut) {
    // 2u << 20 is 2097152 bytes, used for the IMG SRC and ALT, the MAP NAME and the AREA HREF.
    const std::string huge(2u << 20, 'v');
    const Outcome outcome = ReadHostile("<IMG SRC=\"" + huge + "\" ALT=\"" + huge + "\"><MAP NAME=" + huge +
                                        "><AREA HREF=" + huge + " COORDS=1,2,3,4></MAP>x");
    // Only the "x" after the map is checked, to show the read and the layout went past all four
    // huge values.
    EXPECT_NE(outcome.text.find('x'), std::string::npos);
}

TEST(ReadHtmlBuildHostile, TenMegabyteWordIsKeptWholeOnALineOfItsOwn) {
    const std::string word(10u << 20, 'w');
    const Outcome outcome = ReadHostile("a " + word + " b");
    // The word stays unbroken on a line of its own. Each line ends in "\r\n", and the blank after
    // "a" and after the word stays before the line end.
    EXPECT_EQ(outcome.text, "a \r\n" + word + " \r\nb\r\n");
}

TEST(ReadHtmlBuildHostile, TenMegabyteLineInPreIsKeptWhole) {
    const std::string word(10u << 20, 'w');
    const Outcome outcome = ReadHostile("<PRE>" + word + "</PRE>x");
    EXPECT_NE(outcome.text.find(word + "\r\n"), std::string::npos);
    // The search starts at word.size(), so it finds the "x" that follows the PRE line and not
    // anything inside the word.
    EXPECT_NE(outcome.text.find('x', word.size()), std::string::npos);
}

TEST(ReadHtmlBuildHostile, FontStackNeverPassesItsSize) {
    testing::ModelDoc doc;
    TNameList names;
    // Each repeat opens five font changes that are never closed: 500000 pushes in all.
    const std::string page = Repeat("<FONT SIZE=+1><H1><A HREF=x><TT><BIG>", kDeep) + "deep";
    // The builder is made directly, not through ReadHtmlBuffer, so that FontTop can be read after
    // ReadDocument.
    THtmlBuilder builder(doc.root, names, std::make_unique<HtmlBufferSource>(page));
    builder.ReadDocument();
    // Pushes beyond the stack's size are not stacked, so FontTop stops exactly at kFontStackSize.
    EXPECT_EQ(builder.FontTop, THtmlBuilder::kFontStackSize);
    EXPECT_NE(DocumentText(doc.root, doc.canvas.Measurer(), 300).find("deep"), std::string::npos);
}

TEST(ReadHtmlBuildHostile, StrayClosingTagsNeverPopTheBaseFont) {
    testing::ModelDoc doc;
    TNameList names;
    // Only closing tags, with nothing opened, repeated 100000 times.
    const std::string page = Repeat("</FONT></H1></TT></BIG></A></ADDRESS></TABLE></TD></PRE>", kDeep) + "base";
    THtmlBuilder builder(doc.root, names, std::make_unique<HtmlBufferSource>(page));
    builder.ReadDocument();
    // FontTop stays at 1: the base entry is never popped by a stray closing tag.
    EXPECT_EQ(builder.FontTop, 1);
    const auto& last = dynamic_cast<const TSection&>(doc.root[doc.root.Count() - 1]);
    EXPECT_EQ(last.Text, U"base");
    // The text after them still has the base size of 12, the same size the model dumps show as
    // {12}.
    EXPECT_EQ(last.Fonts[last.Fonts.Count() - 1].TheFont().NormalSize, 12);
}

// A page that stops in the middle of a construct, and whether reading it must raise EParseError.
struct CutCase {
    const char* name;
    const char* page;
    bool parseError;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class ReadHtmlBuildCutOff : public ::testing::TestWithParam<CutCase> {};

TEST_P(ReadHtmlBuildCutOff, EndsAndKeepsWhatCameBefore) {
    const Outcome outcome = ReadHostile(GetParam().page);
    EXPECT_EQ(outcome.parseError, GetParam().parseError);
    // rfind with position 0 checks that the text starts with "kept", so what came before the cut
    // is kept and comes first.
    EXPECT_EQ(outcome.text.rfind("kept", 0), 0u) << outcome.text;
}

// Comments and declarations left open at the end raise EParseError, also inside PRE and tables.
// Open tags, quoted values, entities and unclosed elements end quietly.
INSTANTIATE_TEST_SUITE_P(
    AtTheEnd, ReadHtmlBuildCutOff,
    ::testing::Values(CutCase{"Comment", "kept<P><!-- never", true},
                      CutCase{"Declaration", "kept<P><!DOCTYPE", true},
                      CutCase{"CommentWithDashes", "kept<P><!-- a -- b --", true}, CutCase{"Tag", "kept<B", false},
                      CutCase{"ClosingTag", "kept</", false}, CutCase{"QuotedValue", "kept<A HREF=\"x", false},
                      CutCase{"Entity", "kept&am", false}, CutCase{"Heading", "kept<H1>t", false},
                      CutCase{"TextArea", "kept<TEXTAREA>a\nb", false}, CutCase{"Select", "kept<SELECT><OPTION>o", false},
                      CutCase{"Script", "kept<SCRIPT>x", false}, CutCase{"Pre", "kept<PRE>a\n", false},
                      CutCase{"Map", "kept<MAP><AREA", false}, CutCase{"Table", "kept<TABLE><TR><TD>x<CAPTION>", false},
                      CutCase{"List", "kept<OL><LI><DL><DT>", false}, CutCase{"Title", "kept<TITLE>t", false},
                      CutCase{"CommentInPre", "kept<PRE>x<!--", true}, CutCase{"CommentInTable", "kept<TABLE><TD>x<!--", true}),
    [](const ::testing::TestParamInfo<CutCase>& tested) { return std::string(tested.param.name); });

// Every byte value but the end byte, in text, in PRE, in attributes.
TEST(ReadHtmlBuildHostile, ControlAndNulBytesEverywhere) {
    std::string bytes;
    // Bytes 128 to 255 are cast to char, which makes them negative where char is signed.
    for (int b = 0; b < 256; ++b) {
        if (b != 26) bytes += static_cast<char>(b);
    }
    // The same bytes go into flow text, PRE, an IMG ALT, an A HREF, link text, and a TEXTAREA that
    // is never closed.
    const Outcome outcome = ReadHostile("kept " + bytes + "<PRE>" + bytes + "</PRE><IMG ALT=\"" + bytes +
                                        "\"><A HREF=\"" + bytes + "\">" + bytes + "</A><TEXTAREA>" + bytes);
    EXPECT_FALSE(outcome.parseError);
    EXPECT_EQ(outcome.text.rfind("kept", 0), 0u);
}

// The same random bytes every run.
std::string BinaryBytes(std::size_t size, std::uint32_t seed) {
    // The seed is a by-value copy, stepped for each byte with a linear congruential rule that
    // wraps at 2^32 through unsigned arithmetic. The top eight bits are used because the low bits
    // of such a generator repeat with short periods.
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

TEST(ReadHtmlBuildHostile, BinaryDataAsAPage) {
    // Three fixed seeds give three different pages that are the same on every run.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::string page = BinaryBytes(1u << 20, seed);
        // Some tags among the noise, so that the builder's paths are taken.
        for (std::size_t at = 0; at + 8 < page.size(); at += 4099) page.replace(at, 4, at % 3 ? "<TD>" : "<UL>");
        const Outcome outcome = ReadHostile(page);
        // EParseError is allowed here. The read must only end and leave at least one entry.
        EXPECT_GE(outcome.sections, 1u);
    }
}

}  // namespace
}  // namespace quillery
