// What the builder hands on or keeps beside the text: META, BGSOUND and
// SCRIPT through their handlers, include directives, image maps, forms and
// the content of their controls, images, links and the name list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/builder.h"
#include "support/readhtml_model_dump.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::ReadPage;
using namespace std::string_literals;

TEST(ReadHtmlBuildHandlers, MetaGetsItsThreeTexts) {
    ReadPage page("<META HTTP-EQUIV=\"refresh\" CONTENT=\"5; URL=b.htm\"><META NAME=author CONTENT=me>x");
    using Call = std::tuple<std::string, std::string, std::string>;
    // Each META call records http-equiv, name and content, with an empty string for the attribute
    // not given. META adds nothing to the model.
    EXPECT_EQ(page.doc.host.metas, (std::vector<Call>{{"refresh", "", "5; URL=b.htm"}, {"", "author", "me"}}));
    EXPECT_EQ(page.Model(), "TSection L0: \"x\"{12}\n");
}

TEST(ReadHtmlBuildHandlers, BackgroundSoundNeedsASource) {
    ReadPage page("<BGSOUND SRC=\"a.wav\" LOOP=3><BGSOUND SRC=b.mid><BGSOUND LOOP=2>");
    // A BGSOUND without SRC is dropped, and a missing LOOP comes through as 1.
    EXPECT_EQ(page.doc.host.sounds, (std::vector<std::tuple<std::string, int, bool>>{{"a.wav", 3, false}, {"b.mid", 1, false}}));
}

TEST(ReadHtmlBuildHandlers, ScriptGoesToTheHostUpToItsEnd) {
    testing::ModelDoc doc;
    // The host receives script text only when it asks for it; otherwise bodies are skipped, as the
    // next test shows.
    doc.host.wantsScripts = true;
    TNameList names;
    // The "s" suffix makes a std::string, so the NUL stays in the buffer. A script runs to the
    // first case-blind </SCRIPT>, so "</SCRIPT >" with a blank does not end it. Line ends come
    // through as "\r\n", the NUL cuts the text at "one", and an unclosed script still reaches the
    // host.
    ReadHtmlBuffer(doc.root, names,
                   "a<SCRIPT LANGUAGE=\"VBScript\">x<y\n<!-- kept -->\n</SCRIPT >z</sCrIpT>b"
                   "<SCRIPT>one\0two</SCRIPT><SCRIPT>open"s);
    EXPECT_EQ(doc.host.scripts, (std::vector<std::pair<std::string, std::string>>{
                           {"VBScript", "x<y\r\n<!-- kept -->\r\n</SCRIPT >z"}, {"", "one"}, {"", "open"}}));
    EXPECT_EQ(testing::DumpModel(doc.root), "TSection L0: \"ab\"{12}\n");
}

TEST(ReadHtmlBuildHandlers, ScriptIsSkippedWhenTheHostWantsNone) {
    // The script body is neither run nor parsed, so its <B>x</B> never reaches the model.
    EXPECT_EQ(testing::ReadModel("a<SCRIPT>document.write(\"<B>x</B>\")</SCRIPT>b"), "TSection L0: \"ab\"{12}\n");
}

TEST(ReadHtmlBuildHandlers, IncludeDirectiveIsReadInPlace) {
    ReadHandlers handlers;
    std::vector<std::string> seen;
    // The handler gets the command word and the raw parameter text with its quotes. Its returned
    // HTML is read where the directive stood, so "in" lands bold between a and b.
    handlers.Include = [&](const std::string& command, std::vector<std::string> params) {
        seen.push_back(command);
        for (const std::string& param : params) seen.push_back(param);
        return std::string("<B>in</B>");
    };
    ReadPage page("a<!--#include file=\"x.htm\"-->b", handlers);
    EXPECT_EQ(seen, (std::vector<std::string>{"include", "file=\"x.htm\""}));
    EXPECT_EQ(page.Model(), "TSection L0: \"a\"{12} \"in\"{12b} \"b\"{12}\n");
}

TEST(ReadHtmlBuildMaps, AreasUntilTheClosingMapEverythingElseSkipped) {
    // Map names are upper-cased with the '#' kept. AREA tags up to </MAP> are stored, while text
    // and other tags inside are skipped. AreaHref counts from zero, so 1 is the second area.
    ReadPage page("<MAP NAME=\"#nav\"><AREA HREF=a.htm COORDS=\"0,0,5,5\">text<B><AREA SHAPE=circ COORDS=\"1,1,1\" "
                  "HREF=b.htm></MAP>after");
    ASSERT_EQ(page.doc.root.MapList.size(), 1u);
    const TMapItem& map = *page.doc.root.MapList[0];
    EXPECT_EQ(map.MapName(), "#NAV");
    ASSERT_EQ(map.AreaCount(), 2u);
    EXPECT_EQ(map.AreaHref(1), "b.htm");
    EXPECT_EQ(page.Model(), "TSection L0: \"after\"{12}\n");
}

TEST(ReadHtmlBuildMaps, MapWithoutItsEndSwallowsTheRestAndIsDropped) {
    // With no </MAP>, everything after the tag is swallowed and the map is never added to MapList.
    ReadPage page("a<MAP NAME=m><AREA HREF=x COORDS=\"0,0,1,1\">b<P>c");
    EXPECT_TRUE(page.doc.root.MapList.empty());
    EXPECT_EQ(page.Model(), "TSection L0: \"a\"{12}\n");
}

TEST(ReadHtmlBuildImages, AttributesReachTheImage) {
    ReadPage page("a<IMG SRC=\"20x10\" ALT=pic ALIGN=right WIDTH=40 HEIGHT=30 BORDER=0 HSPACE=7 USEMAP=\"#m\">b");
    // Pos 1 is the image's place in the section text, right after "a". BORDER=0 sets NoBorder, and
    // USEMAP loses its '#' and is upper-cased.
    const auto& section = dynamic_cast<const TSection&>(page.doc.root[0]);
    ASSERT_EQ(section.Images.Count(), 1u);
    const TImageObj& image = section.Images[0];
    EXPECT_EQ(image.Pos, 1);
    EXPECT_EQ(image.Source, "20x10");
    EXPECT_EQ(image.Alt, "pic");
    EXPECT_EQ(image.Align, ImageAlign::Right);
    EXPECT_EQ(image.SpecWidth, 40);
    EXPECT_EQ(image.SpecHeight, 30);
    EXPECT_TRUE(image.NoBorder);
    EXPECT_EQ(image.HSpace, 7);
    EXPECT_EQ(image.MapName, "M");
    EXPECT_EQ(image.Cell, &page.doc.root);
    // The float comes after text on its line, so it starts below the line.
    EXPECT_EQ(page.doc.Layout(400),
              "TSection y=0 flow=18 paint=48 cursors=0+3\n"
              "  line y=0 x=0 w=16 h=0+18+0 d=4 paint=48 'a[right 40x30]b'\n");
}

TEST(ReadHtmlBuildLinks, UrlAndTargetUnderTheLinkText) {
    ReadPage page("<A HREF=\"x.htm\" TARGET=right>link</A> plain <A HREF=\"\">empty</A>");
    page.doc.Layout(400);
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> url;
    // After Layout(400), UrlAt at 3, 5 must find the first link and fill url with its address and
    // target. An empty HREF still styles its run but gives no target.
    ASSERT_TRUE(page.doc.root.UrlAt(page.doc.canvas.Measurer(), 3, 5, control, url));
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->Url, "x.htm");
    EXPECT_EQ(url->Target, "right");
    EXPECT_EQ(page.Model(), "TSection L0: \"link\"{12u #0000ff ->x.htm@right} \" plain \"{12} \"empty\"{12u #0000ff}\n");
}

TEST(ReadHtmlBuildLinks, NamesMarkTheirSections) {
    ReadPage page("<A NAME=top>x</A><P><a name=\"Part 2\" href=y>s</a><H1><A NAME=h HREF=z NAME=h2>t</A></H1>");
    const TSectionList& root = page.doc.root;
    // Names are stored upper-cased and looked up case-sensitively, so "top" misses. root[1] and
    // root[3] are the paragraph and heading spaces. A second NAME on one A tag adds a fourth entry
    // for the same section.
    ASSERT_EQ(page.names.entries.size(), 4u);
    EXPECT_EQ(page.names.Find("TOP"), &root[0]);
    EXPECT_EQ(page.names.Find("PART 2"), &root[2]);
    EXPECT_EQ(page.names.Find("H"), &root[4]);
    EXPECT_EQ(page.names.Find("H2"), &root[4]);
    EXPECT_EQ(page.names.Find("top"), nullptr);
}

TEST(ReadHtmlBuildLinks, NameBeforeBodyMovesToTheNewSection) {
    ReadPage page("<A NAME=early>dropped<BODY>kept");
    // The name was given before BODY, whose earlier text is dropped, so it moves to the first
    // section after BODY.
    EXPECT_EQ(page.names.Find("EARLY"), &page.doc.root[0]);
}

TEST(ReadHtmlBuildLinks, NewLinkEndsTheOpenOne) {
    // An A HREF while a link is open ends that link, so "2" goes to b with target t and "3" after
    // </A> is plain.
    EXPECT_EQ(testing::ReadModel("<A HREF=a>1<A HREF=b TARGET=t>2</A>3"),
              "TSection L0: \"1\"{12u #0000ff ->a} \"2\"{12u #0000ff ->b@t} \"3\"{12}\n");
}

}  // namespace
}  // namespace quillery
