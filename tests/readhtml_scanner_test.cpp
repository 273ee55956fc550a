// The HTML scanner's tokens: tags, attributes, entities, text runs and
// comments, read from a memory buffer.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/readhtml/errors.h"
#include "engine/readhtml/scanner.h"
#include "support/readhtml_token_dump.h"

namespace quillery {
namespace {

using test::DumpHtml;

// One token case: the HTML read, and the dump expected from DumpHtml. In that dump, text runs are
// quoted, tags are in angle brackets with their attributes, ?XX is a stray byte and <?> is an
// unknown tag.
struct TokenCase {
    const char* name;
    std::string html;
    std::string tokens;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

// Uses the case's label as the test name, so each label must be unique within its suite and valid
// as a test name.
std::string CaseName(const ::testing::TestParamInfo<TokenCase>& test) { return test.param.name; }

class ReadHtmlTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ReadHtmlTokens, ReadAsWritten) { EXPECT_EQ(DumpHtml(GetParam().html), GetParam().tokens); }

// A '<' not followed by a tag name is text of its own, and runs of blanks and line ends become one
// space. A text run ends after 100 characters, so 250 x come as 100, 100 and 50. Control bytes
// below 32 are stray. Lone Latin-1 and Windows-1252 bytes are turned into UTF-8 while valid UTF-8
// is kept, and after a byte order mark each broken sequence becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Text, ReadHtmlTokens,
    ::testing::Values(
        TokenCase{"LessThanBetweenWordsIsText", "a < b", R"("a " "<" " b")"},
        // The builder drops the stray '>' and the section drops the second space.
        TokenCase{"LoneGreaterThanIsAStrayCharacter", "a > b", R"("a " ?3E " b")"},
        TokenCase{"BlanksCollapseToOneSpace", "a  \t\r\n \n b", R"("a b")"},
        TokenCase{"LineEndIsASpace", "one\r\ntwo", R"("one two")"},
        TokenCase{"RunsEndAtOneHundredCharacters", std::string(250, 'x'),
                  "\"" + std::string(100, 'x') + "\" \"" + std::string(100, 'x') + "\" \"" + std::string(50, 'x') +
                      "\""},
        TokenCase{"ControlCharactersAreStray", std::string("a\0b\x01", 4) + "c\x7F",
                  R"("a" ?00 "b" ?01 "c\x7F")"},
        TokenCase{"Latin1BytesAreText", "caf\xE9 \xA0", R"("caf\xC3\xA9 \xC2\xA0")"},
        TokenCase{"Windows1252Quotes", "\x93q\x94", R"("\xE2\x80\x9Cq\xE2\x80\x9D")"},
        TokenCase{"Utf8TextStaysUtf8", "caf\xC3\xA9 \xE4\xB8\xAD", R"("caf\xC3\xA9 \xE4\xB8\xAD")"},
        TokenCase{"BrokenUtf8AfterBom", "\xEF\xBB\xBF" "a\x80z\xE4\xB8", R"("a\xEF\xBF\xBDz\xEF\xBF\xBD")"},
        TokenCase{"EmptySource", "", ""}),
    CaseName);

// Each reference becomes its own text token. Numeric values below 32 other than tab and line feed
// stay literal, while zero, surrogates and values past U+10FFFF become U+FFFD, and 150 and 146
// read as Windows-1252. An eighth digit leaves the reference literal and ends it, so the ';' after
// it is new text. Names are case-sensitive, may hold digits and need no semicolon. An unknown
// name, or a known one followed by more letters as in &nbspxyz;, stays literal, and after nine
// letters, as in &abcdefghij, the j starts new text.
INSTANTIATE_TEST_SUITE_P(
    Entities, ReadHtmlTokens,
    ::testing::Values(
        TokenCase{"DecimalWithSemicolon", "&#65;", R"("A")"},
        TokenCase{"DecimalWithoutSemicolon", "&#65 x", R"("A" " x")"},
        TokenCase{"DecimalEndedByALetter", "&#65x", R"("A" "x")"},
        TokenCase{"TabIsASpace", "&#9;", R"(" ")"},
        TokenCase{"LineFeedIsKept", "&#10;", R"("\x0A")"},
        TokenCase{"CarriageReturnStaysLiteral", "&#13;", R"("&#13;")"},
        TokenCase{"BelowSpaceStaysLiteral", "&#31;", R"("&#31;")"},
        TokenCase{"SpaceAndTop", "&#32;&#255;", R"(" " "\xC3\xBF")"},
        TokenCase{"AboveLatin1", "&#300;&#x1F600;", R"("\xC4\xAC" "\xF0\x9F\x98\x80")"},
        TokenCase{"ControlsStayLiteral", "&#1;&#4;", R"("&#1;" "&#4;")"},
        TokenCase{"ReplacedReferences", "&#0;&#xD800;&#x110000;&#1114112;",
                  R"("\xEF\xBF\xBD" "\xEF\xBF\xBD" "\xEF\xBF\xBD" "\xEF\xBF\xBD")"},
        TokenCase{"Windows1252References", "&#150;&#146;", R"("\xE2\x80\x93" "\xE2\x80\x99")"},
        TokenCase{"FiveDigits", "&#00065;", R"("A")"},
        TokenCase{"EighthDigitEndsAtOnce", "&#00000065;", R"("&#00000065" ";")"},
        TokenCase{"NoDigits", "&#;", R"("&#;")"},
        TokenCase{"Hexadecimal", "&#x41;&#X263a;", R"("A" "\xE2\x98\xBA")"},
        TokenCase{"HexWithoutDigits", "&#x;", R"("&#x;")"},
        TokenCase{"Nbsp", "&nbsp;", R"("\xC2\xA0")"},
        TokenCase{"Html4Names", "&rsquo;&Omega;&thetasym;&euro", R"("\xE2\x80\x99" "\xCE\xA9" "\xCF\x91" "\xE2\x82\xAC")"},
        TokenCase{"NamesAreCaseSensitive", "&Nbsp;", R"("&Nbsp;")"},
        TokenCase{"CapitalAndSmallLetterNames", "&Agrave;&agrave;", R"("\xC3\x80" "\xC3\xA0")"},
        TokenCase{"MarkupCharacters", "&amp;&lt;&gt;&quot;", R"("&" "<" ">" "\x22")"},
        TokenCase{"NameWithDigits", "&frac14;&sup2", R"("\xC2\xBC" "\xC2\xB2")"},
        TokenCase{"LastEntry", "&yuml;", R"("\xC3\xBF")"},
        TokenCase{"UnknownNameStaysLiteral", "&abc; &abc", R"("&abc;" " " "&abc")"},
        TokenCase{"NinthLetterEndsAtOnce", "&abcdefghij", R"("&abcdefghi" "j")"},
        TokenCase{"LongUnknownNameStaysLiteral", "&nbspxyz;", R"("&nbspxyz;")"},
        TokenCase{"BareAmpersand", "a & b", R"("a " "&" " b")"},
        TokenCase{"AmpersandSemicolon", "&;", R"("&" ";")"},
        TokenCase{"AmpersandAtTheEnd", "&", R"("&")"}),
    CaseName);

// Tag names ignore case. H1 to H6 carry their level, and any other digit after H gives level zero,
// shown as <H>, while a digit after another name is skipped. The closing form of an opening-only
// tag, like any unknown name, reads as <?>. A '<' before a digit is text and the later '>' is
// stray. After the last attribute the rest of the tag up to '>' is skipped, and a tag cut off by
// the end of the source still counts.
INSTANTIATE_TEST_SUITE_P(
    Tags, ReadHtmlTokens,
    ::testing::Values(
        TokenCase{"OpeningAndClosing", "<B>x</B>", R"(<B> "x" </B>)"},
        TokenCase{"NamesIgnoreCase", "<bOdY></Body>", R"(<BODY> </BODY>)"},
        TokenCase{"HeadingLevels", "<H1>a</H1><h6></h6>", R"(<H1> "a" </H1> <H6> </H6>)"},
        TokenCase{"H7IsLevelZero", "<H7>x", R"(<H> "x")"},
        TokenCase{"HWithoutDigit", "<H ALIGN=center>", R"(<H ALIGN="center">)"},
        TokenCase{"DigitAfterOtherTagsIsSkipped", "<B2>x", R"(<B> "x")"},
        TokenCase{"ClosingFormOfOpeningOnlyTag", "</LI></BR>", R"(<?> <?>)"},
        TokenCase{"UnknownTag", "<BLINK>x</BLINK>", R"(<?> "x" <?>)"},
        TokenCase{"ClosingSlashWithoutName", "</ 3>x", R"(<?> "x")"},
        TokenCase{"LessThanBeforeDigit", "<3>", R"("<" "3" ?3E)"},
        TokenCase{"TextAreaAndScriptClosingForms", "</TEXTAREA></SCRIPT>", R"(</TEXTAREA> </SCRIPT>)"},
        TokenCase{"RestOfTagSkipped", "<BR CLEAR=all ; junk \"q\">x", R"(<BR CLEAR="all"> "x")"},
        TokenCase{"TagAtTheEndOfTheSource", "x<B", R"("x" <B>)"},
        TokenCase{"AllOpeningOnlyTags", "<LI><BR><HR><DD><DT><IMG><BASE><BUTTON><INPUT><SELECTED><BASEFONT>"
                                        "<AREA><FRAME><PAGE><BGSOUND><WRAP><META>",
                  "<LI> <BR> <HR> <DD> <DT> <IMG> <BASE> <BUTTON> <INPUT> <SELECTED> <BASEFONT> <AREA> "
                  "<FRAME> <PAGE> <BGSOUND> <WRAP> <META>"}),
    CaseName);

// A quote straight after a value ends the list. A value that is a whole number after trimming,
// with an optional sign or trailing percent, also gets that number (#n), while 12px and 1.5 get
// none. BORDER with no value or a bare word gets 1, but a quoted empty value gets none. Quoted
// values lose their line ends, are trimmed of blanks and control bytes and have entities decoded,
// while bare values keep entities. A digit ends a name, a non-letter ends the list, and an open
// quote runs to the end of the source.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ReadHtmlTokens,
    ::testing::Values(
        TokenCase{"QuotedBareAndSingleQuoted", "<IMG SRC=\"a b.gif\" ALT='it \"s\"' ALIGN=left>",
                  R"(<IMG SRC="a b.gif" ALT="it \x22s\x22" ALIGN="left">)"},
        TokenCase{"QuoteAfterAValueEndsTheList", "<IMG ALT='a''b' SRC=x>", R"(<IMG ALT="a">)"},
        TokenCase{"PercentWidth", "<TD WIDTH=50%>", R"(<TD WIDTH="50%"#50>)"},
        TokenCase{"QuotedPercentWidth", "<TD WIDTH=\" 75% \">", R"(<TD WIDTH="75%"#75>)"},
        TokenCase{"SignedNumbers", "<FONT SIZE=+2 COLOR=-1>", R"(<FONT SIZE="+2"#2 COLOR="-1"#-1>)"},
        TokenCase{"NumberThatDoesNotRead", "<TD WIDTH=12px HEIGHT=\"1.5\">", R"(<TD WIDTH="12px" HEIGHT="1.5">)"},
        TokenCase{"BareWordHasNoNumber", "<TD WIDTH=x50>", R"(<TD WIDTH="x50">)"},
        TokenCase{"BorderWithoutValueIsOne", "<TABLE BORDER>", R"(<TABLE BORDER=""#1>)"},
        TokenCase{"BorderWithBareWordStaysOne", "<TABLE BORDER=yes>", R"(<TABLE BORDER="yes"#1>)"},
        TokenCase{"BorderQuotedEmptyIsZero", "<TABLE BORDER=\"\">", R"(<TABLE BORDER="">)"},
        TokenCase{"QuotedValueLosesLineBreaks", "<IMG ALT=\"one\r\ntwo\r three\">", R"(<IMG ALT="onetwo three">)"},
        TokenCase{"QuotedValueTrimmed", "<A HREF=\"  x.htm\x01 \">", R"(<A HREF="x.htm">)"},
        TokenCase{"EntitiesInQuotedValue", "<A HREF=\"a&amp;b&#62;&nbsp;&x\">", R"(<A HREF="a&b>\xC2\xA0&x">)"},
        TokenCase{"EntitiesInBareValueStay", "<A HREF=a&amp;b>", R"(<A HREF="a&amp;b">)"},
        TokenCase{"BlanksAroundEquals", "<P ALIGN = center>", R"(<P ALIGN="center">)"},
        TokenCase{"ValuelessAttribute", "<INPUT CHECKED TYPE=checkbox>", R"(<INPUT CHECKED="" TYPE="checkbox">)"},
        TokenCase{"HyphenInName", "<META HTTP-EQUIV=\"refresh\" CONTENT=\"5\">",
                  R"(<META HTTP-EQUIV="refresh" CONTENT="5"#5>)"},
        TokenCase{"NamesIgnoreCase", "<a href=x.htm target=_top>", R"(<A HREF="x.htm" TARGET="_top">)"},
        TokenCase{"UnknownNameIsStored", "<P CLASS=x>", R"(<P ?="x">)"},
        TokenCase{"DigitEndsTheName", "<FONT SIZE2=3>", R"(<FONT SIZE="">)"},
        TokenCase{"NonLetterEndsTheList", "<P ALIGN=left 3 ALIGN=right>x", R"(<P ALIGN="left"> "x")"},
        TokenCase{"FirstValueEntryWins", "<OPTION VALUE=v>", R"(<OPTION VALUE="v">)"},
        TokenCase{"SlashEndsNothing", "<IMG SRC=x.gif/>", R"(<IMG SRC="x.gif/">)"},
        TokenCase{"GreaterThanInsideQuotes", "<A HREF=\"a>b\">x", R"(<A HREF="a>b"> "x")"},
        TokenCase{"UnterminatedQuoteRunsToTheEnd", "<A HREF=\"x.htm>text", R"(<A HREF="x.htm>text">)"},
        TokenCase{"BareValueAtTheEnd", "<A HREF=x", R"(<A HREF="x">)"},
        TokenCase{"EqualsAtTheEnd", "<A HREF=", R"(<A HREF="">)"}),
    CaseName);

// A comment ends only at "--" followed, after any dashes and blanks, by '>', and the opener's own
// dashes do not count toward that. A "<!" without "--" is a declaration, skipped to the next '>'.
// Comments are removed inside tags and quoted values too, and the text around one joins into a
// single token.
INSTANTIATE_TEST_SUITE_P(
    Comments, ReadHtmlTokens,
    ::testing::Values(
        TokenCase{"Comment", "a<!-- b -->c", R"("ac")"},
        TokenCase{"DoubleDashWithoutGreaterThanGoesOn", "<!-- a -- b -->x", R"("x")"},
        TokenCase{"ManyDashesAndBlanksBeforeTheEnd", "<!-- a ----  \r\n >x", R"("x")"},
        TokenCase{"EmptyComment", "<!---->x", R"("x")"},
        TokenCase{"DashesOfTheOpenerDoNotEndIt", "<!--->x-->y", R"("y")"},
        TokenCase{"CommentHidesTags", "<!-- <B> -->x", R"("x")"},
        TokenCase{"Declaration", "<!DOCTYPE html PUBLIC \"x\">x", R"("x")"},
        TokenCase{"DeclarationWithOneDash", "<!-x>y", R"("y")"},
        TokenCase{"EmptyDeclaration", "<!>x", R"("x")"},
        TokenCase{"CommentInsideATag", "<IMG <!-- c --> SRC=a>", R"(<IMG SRC="a">)"},
        TokenCase{"CommentInsideAQuotedValue", "<IMG ALT=\"a<!-- c -->b\">", R"(<IMG ALT="ab">)"},
        TokenCase{"CommentAfterALineEnd", "a\r\n<!-- c -->b", R"("a b")"},
        TokenCase{"DirectiveWithoutHandlerIsAComment", "<!--#include file=\"x\" -->y", R"("y")"}),
    CaseName);

// An input that leaves a comment or declaration open at the end of the source.
struct BrokenCase {
    const char* name;
    std::string html;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ReadHtmlOpenComment : public ::testing::TestWithParam<BrokenCase> {};

// Checks the message as well as the type, so every open form must give the same text.
TEST_P(ReadHtmlOpenComment, RaisesParseError) {
    try {
        DumpHtml(GetParam().html);
        FAIL() << "no EParseError";
    } catch (const EParseError& error) {
        EXPECT_STREQ(error.what(), "Open Comment at End of HTML File");
    }
}

// Each case ends inside a "<!" before its closing. The end byte counts as the end of the source
// even with "-->x" after it.
INSTANTIATE_TEST_SUITE_P(ReadHtml, ReadHtmlOpenComment,
                         ::testing::Values(BrokenCase{"Doctype", "x<!DOCTYPE html"},
                                           BrokenCase{"Comment", "x<!-- a"},
                                           BrokenCase{"CommentAfterDoubleDash", "<!-- a --"},
                                           BrokenCase{"CommentWithDashesAndBlanks", "<!-- a -- \r\n"},
                                           BrokenCase{"JustTheOpener", "<!"},
                                           BrokenCase{"OpenerAndDash", "<!-"},
                                           BrokenCase{"InsideATag", "<IMG <!-- SRC=a>"},
                                           BrokenCase{"EndByteInsideAComment", std::string("<!-- \x1A -->x")}),
                         [](const ::testing::TestParamInfo<BrokenCase>& test) { return std::string(test.param.name); });

TEST(ReadHtmlPre, BlanksAndLineEndsStay) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("a  b\r\n\tc"));
    // Set before DumpAll, so that it holds for every character read. In this mode blanks are kept,
    // the CR LF pair reads as one carriage return and the tab as a space.
    scanner.InPre = true;
    EXPECT_EQ(test::DumpAll(scanner), R"("a  b\x0D c")");
}

TEST(ReadHtmlAttributes, KeptOnlyByTagsThatKeepThem) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("<IMG SRC=a.gif><B CLASS=x><P>"));
    scanner.AdvanceChar();
    scanner.NextSymbol();
    ASSERT_EQ(scanner.Sym, Sy::Img);
    scanner.NextSymbol();
    ASSERT_EQ(scanner.Sym, Sy::B);
    // B reads its attributes and drops them; the list still holds IMG's.
    ASSERT_EQ(scanner.Attributes.Count(), 1u);
    // Which names the attribute by its symbol, and Name holds its value text.
    EXPECT_EQ(scanner.Attributes[0].Which, SrcSy);
    EXPECT_EQ(scanner.Attributes[0].Name, "a.gif");
    scanner.NextSymbol();
    ASSERT_EQ(scanner.Sym, Sy::P);
    // P keeps attributes, so reading it empties the list even though it has none.
    EXPECT_TRUE(scanner.Attributes.Empty());
}

TEST(ReadHtmlAttributes, ClosingFormsDoNotTouchTheList) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("<A HREF=x></A NAME=y>"));
    scanner.AdvanceChar();
    scanner.NextSymbol();
    scanner.NextSymbol();
    // The closing tag's NAME is read and ignored; the list still holds the opening A's HREF.
    ASSERT_EQ(scanner.Sym, Sy::AEnd);
    ASSERT_EQ(scanner.Attributes.Count(), 1u);
    EXPECT_EQ(scanner.Attributes[0].Which, HrefSy);
}

TEST(ReadHtmlParagraphSpace, ClearedByContentNotByStyleTags) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("<B><P><FONT>x<I><BR><U><TABLE><A><INPUT>"));
    scanner.AdvanceChar();
    // Sets NoParaSpace before each symbol, so each check sees only what that one symbol did to it.
    const auto afterNext = [&scanner] {
        scanner.NoParaSpace = true;
        scanner.NextSymbol();
        return scanner.NoParaSpace;
    };
    // Text, BR, TABLE and INPUT clear the flag; B, P, FONT, I, U and A leave it set.
    EXPECT_TRUE(afterNext());   // B
    EXPECT_TRUE(afterNext());   // P
    EXPECT_TRUE(afterNext());   // FONT
    EXPECT_FALSE(afterNext());  // text
    EXPECT_TRUE(afterNext());   // I
    EXPECT_FALSE(afterNext());  // BR
    EXPECT_TRUE(afterNext());   // U
    EXPECT_FALSE(afterNext());  // TABLE
    EXPECT_TRUE(afterNext());   // A
    EXPECT_FALSE(afterNext());  // INPUT
}

TEST(ReadHtmlEnd, StaysAtTheEnd) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("x"));
    scanner.AdvanceChar();
    scanner.NextSymbol();
    // NextSymbol and AdvanceChar past the end leave the scanner at Eof each time, so callers may
    // read on without checking first.
    for (int i = 0; i < 3; ++i) {
        scanner.NextSymbol();
        EXPECT_EQ(scanner.Sym, Sy::Eof);
        scanner.AdvanceChar();
    }
}

}  // namespace
}  // namespace quillery
