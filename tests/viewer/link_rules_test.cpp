// Where a clicked link goes, on real files: the external schemes anywhere
// in the URL and in any case, existing files that are not pages, and what
// stays with the frame viewer.
#include "viewer/link_rules.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quillery {
namespace {

TEST(LinkRules, SendsSchemesAndExistingNonPagesToTheOpenerAndLeavesTheRestToTheViewer) {
    test::ScratchFolder book;
    for (const char* name : {"manual.pdf", "README", "chapter2.htm", "code.h", "Notes.TXT", "-rf.pdf"})
        test::WriteFile(book / name, "x");
    const std::string pdf = book / "manual.pdf";
    const std::string readme = book / "README";
    struct Case {
        std::string url;
        LinkRoute route;
        std::string argument;
    };
    const Case cases[] = {
        {"MAILTO:Someone@Example.org", LinkRoute::Opener, "MAILTO:Someone@Example.org"},
        {"http://example.org/a?b=c", LinkRoute::Opener, "http://example.org/a?b=c"},
        {"HTTPS://Example.org/", LinkRoute::Opener, "HTTPS://Example.org/"},
        {"ftp:files.example.org", LinkRoute::Opener, "ftp:files.example.org"},
        {"go.html?to=mailto:x@y", LinkRoute::Opener, "go.html?to=mailto:x@y"},  // anywhere in the URL
        {"manual.pdf", LinkRoute::Opener, pdf},
        {pdf, LinkRoute::Opener, pdf},
        {"README", LinkRoute::Opener, readme},   // no extension
        {"-rf.pdf", LinkRoute::Opener, book / "-rf.pdf"},  // never passes for an option
        {"missing.doc", LinkRoute::FrameViewer, ""},
        {"chapter2.htm", LinkRoute::FrameViewer, ""},
        {"code.h", LinkRoute::FrameViewer, ""},  // ".h" is part of ".htm"
        {"Notes.TXT", LinkRoute::FrameViewer, ""},
        {"Manual.PDF", LinkRoute::FrameViewer, ""},  // file names keep their case
        {"", LinkRoute::FrameViewer, ""},
    };
    for (const Case& c : cases) {
        const LinkDecision decision = RouteLink(c.url, book.Path());
        EXPECT_EQ(decision.route, c.route) << c.url;
        EXPECT_EQ(decision.openerArgument, c.argument) << c.url;
    }
}

}  // namespace
}  // namespace quillery
