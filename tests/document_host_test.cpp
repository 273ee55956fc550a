// One host per document: two documents in one process each reach only their
// own host, for every kind of traffic (page handlers, image requests,
// timers, clipboard, error boxes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "shared/errors.h"
#include "support/model_doc.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::ReadPage;
using testing::RecordingHost;

class FailingSection : public TSectionBase {
public:
    int Layout(platform::TextMeasurer&, int, IndentManager&, int&, int&) override {
        throw EProcessError("Table has too many columns");
    }
};

// Remembers the names asked for on top of what the page's host answers.
void RecordRequests(RecordingHost& host, std::vector<std::string>& asked) {
    auto answer = host.bitmapRequest;
    host.bitmapRequest = [answer, &asked](const std::string& name) {
        asked.push_back(name);
        return answer(name);
    };
}

TEST(DocumentHost, TwoDocumentsNeverShareTheirHosts) {
    ReadPage first("<META NAME=first CONTENT=1><BGSOUND SRC=first.wav>one");
    ReadPage second("<META NAME=second CONTENT=2><BGSOUND SRC=second.mid LOOP=4>two");
    RecordingHost& a = first.doc.host;
    RecordingHost& b = second.doc.host;
    using Meta = std::tuple<std::string, std::string, std::string>;
    EXPECT_EQ(a.metas, (std::vector<Meta>{{"", "first", "1"}}));
    EXPECT_EQ(b.metas, (std::vector<Meta>{{"", "second", "2"}}));
    EXPECT_EQ(a.sounds, (std::vector<std::tuple<std::string, int, bool>>{{"first.wav", 1, false}}));
    EXPECT_EQ(b.sounds, (std::vector<std::tuple<std::string, int, bool>>{{"second.mid", 4, false}}));
    // Each root's animation timer came from its own host.
    EXPECT_EQ(a.timersMade, 1);
    EXPECT_EQ(b.timersMade, 1);

    // Pictures are asked of the host of the document that shows them.
    std::vector<std::string> askedOfA;
    std::vector<std::string> askedOfB;
    RecordRequests(a, askedOfA);
    RecordRequests(b, askedOfB);
    TNameList names;
    ReadHtmlBuffer(first.doc.root, names, "<IMG SRC=\"7x3\">");
    ReadHtmlBuffer(second.doc.root, names, "<IMG SRC=\"9x5\">");
    first.doc.Layout(300);
    second.doc.Layout(300);
    EXPECT_EQ(askedOfA, std::vector<std::string>{"7x3"});
    EXPECT_EQ(askedOfB, std::vector<std::string>{"9x5"});

    // A copy goes to the copying document's clipboard only.
    second.doc.root.SelStart = 0;
    second.doc.root.SelEnd = 3;
    second.doc.root.CopySelection();
    EXPECT_TRUE(a.clipboard.copies.empty());
    EXPECT_EQ(b.clipboard.copies, std::vector<std::string>{"two\r\n"});

    // A section that cannot be laid out is reported by its own document's host.
    first.doc.Add(std::make_unique<FailingSection>());
    first.doc.Layout(300);
    second.doc.Layout(300);
    EXPECT_EQ(a.errors, std::vector<std::string>{"Table has too many columns"});
    EXPECT_TRUE(b.errors.empty());
}

TEST(DocumentHost, ThePrintCopyKeepsTheOriginalsHost) {
    testing::ModelDoc doc;
    doc.Text("words");
    doc.Layout(300);
    TSectionList copy(doc.root);
    EXPECT_EQ(&copy.Host(), &doc.root.Host());
    // Its timer is its own plain one, never one of the host's event loop.
    EXPECT_EQ(doc.host.timersMade, 1);
}

TEST(DocumentHost, ImageNamesAreExpandedOnlyWhenTheHostAnswersNoRequest) {
    testing::ModelDoc doc;
    doc.host.expandImageName = [](const std::string& name) { return "/book/" + name; };
    EXPECT_EQ(doc.root.ImageLookupName("a.gif"), "a.gif");  // the bitmap request answers
    doc.host.bitmapRequest = nullptr;
    EXPECT_EQ(doc.root.ImageLookupName("a.gif"), "/book/a.gif");
    doc.host.imageRequest = [](const std::string&) { return ImageStream(); };
    EXPECT_EQ(doc.root.ImageLookupName("a.gif"), "a.gif");
}

}  // namespace
}  // namespace quillery
