// Include directives: "<!--#COMMAND NAME="value" -->" hands the command and
// its attributes to the include handler and reads the bytes it returns in
// place of the comment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/readhtml/errors.h"
#include "engine/readhtml/scanner.h"
#include "support/readhtml_token_dump.h"

namespace quillery {
namespace {

// One handler call as the scanner made it: the command word, and each attribute written as
// name="value".
struct Call {
    std::string command;
    std::vector<std::string> params;
};

// An include handler that records its calls and returns fixed bytes.
class RecordingHandler {
public:
    explicit RecordingHandler(std::string bytes) : bytes_(std::move(bytes)) {}
    IncludeHandler Handler() {
        // Captures this, so the handler may be used only while the RecordingHandler lives. Each
        // test keeps it in scope for its DumpWith calls.
        return [this](const std::string& command, std::vector<std::string> params) {
            calls.push_back({command, std::move(params)});
            // Every call returns the same bytes, which the scanner reads in place of the
            // directive.
            return bytes_;
        };
    }
    std::vector<Call> calls;

private:
    std::string bytes_;
};

std::string DumpWith(std::string_view html, IncludeHandler handler) {
    // The handler goes to the scanner's constructor; without one, a directive is skipped as a
    // plain comment.
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(html), std::move(handler));
    return test::DumpAll(scanner);
}

TEST(ReadHtmlInclude, HandlerGetsCommandAndParamsAndItsBytesAreRead) {
    RecordingHandler include("<B>in</B>");
    EXPECT_EQ(DumpWith("before <!--#include file=\"a.htm\" Virtual='/x y' flag NUM=5% -->after", include.Handler()),
              R"("before " <B> "in" </B> "after")");
    ASSERT_EQ(include.calls.size(), 1u);
    EXPECT_EQ(include.calls[0].command, "include");
    // Single quotes become double quotes, a name with no value gets an empty value, a bare value
    // keeps its percent sign, and names keep the case they were written in.
    EXPECT_EQ(include.calls[0].params,
              (std::vector<std::string>{"file=\"a.htm\"", "Virtual=\"/x y\"", "flag=\"\"", "NUM=\"5%\""}));
}

TEST(ReadHtmlInclude, CommandIsTheLettersAfterTheHash) {
    RecordingHandler include("");
    // The command stops at the digit 2, and the rest, up to the "-- >" that closes the directive,
    // is passed over.
    EXPECT_EQ(DumpWith("<!--#Echo2 var=x-- >z", include.Handler()), R"("z")");
    ASSERT_EQ(include.calls.size(), 1u);
    EXPECT_EQ(include.calls[0].command, "Echo");
    EXPECT_TRUE(include.calls[0].params.empty());  // the digit ends the attributes
}

TEST(ReadHtmlInclude, NothingReturnedIncludesNothing) {
    RecordingHandler include("");
    // An empty reply removes the directive, so the text on both sides joins into one token.
    EXPECT_EQ(DumpWith("a<!--#include file=x -->b", include.Handler()), R"("ab")");
    EXPECT_EQ(include.calls.size(), 1u);
}

TEST(ReadHtmlInclude, IncludesDoNotNest) {
    RecordingHandler include("[<!--#include file=\"inner\" -->]");
    // The reply holds another directive, but it is skipped as a comment: the handler is called
    // once and only the brackets remain.
    EXPECT_EQ(DumpWith("<!--#include file=\"outer\" -->", include.Handler()), R"("[]")");
    EXPECT_EQ(include.calls.size(), 1u);
}

TEST(ReadHtmlInclude, LaterDirectivesAreReadAgain) {
    RecordingHandler include("x");
    // After the first reply is read, the scanner again hands the next directive to the handler.
    EXPECT_EQ(DumpWith("<!--#a --><!--#b -->", include.Handler()), R"("xx")");
    ASSERT_EQ(include.calls.size(), 2u);
    EXPECT_EQ(include.calls[1].command, "b");
}

TEST(ReadHtmlInclude, EndByteEndsOnlyTheIncludedBytes) {
    RecordingHandler include(std::string("in\x1A" "dropped"));
    // The end byte in the reply ends only the reply. The page then goes on after the directive,
    // and "dropped" is never read.
    EXPECT_EQ(DumpWith("<!--#include -->out", include.Handler()), R"("inout")");
}

TEST(ReadHtmlInclude, TagSplitAcrossTheIncludedBytesAndThePage) {
    RecordingHandler include("<IMG SRC=");
    // The reply and the page are read as one stream, so a tag begun in the reply ends on the page.
    EXPECT_EQ(DumpWith("<!--#include -->pic.gif>", include.Handler()), R"(<IMG SRC="pic.gif">)");
}

TEST(ReadHtmlInclude, LineEndsOfIncludedBytesAreNormalised) {
    RecordingHandler include("a\n\rb\r");
    // The reply's line ends turn into spaces like the page's, and the blanks then collapse to one.
    EXPECT_EQ(DumpWith("<!--#include -->\nc", include.Handler()), R"("a b c")");
}

TEST(ReadHtmlInclude, OrdinaryCommentsDoNotCallTheHandler) {
    RecordingHandler include("x");
    // A blank before the hash, or a "<!" not followed at once by "--", gives an ordinary comment
    // or declaration instead of a directive.
    EXPECT_EQ(DumpWith("<!-- #include --><! --#include -->y", include.Handler()), R"("y")");
    EXPECT_TRUE(include.calls.empty());
}

TEST(ReadHtmlInclude, UnterminatedDirectiveRaisesParseError) {
    RecordingHandler include("x");
    EXPECT_THROW(DumpWith("<!--#include file=\"a.htm", include.Handler()), EParseError);
    EXPECT_THROW(DumpWith("<!--#include file=a.htm-->", include.Handler()), EParseError);  // the bare value takes "--"
    // The handler is never called because neither directive reaches a closing "-->" before the
    // error.
    EXPECT_TRUE(include.calls.empty());
}

}  // namespace
}  // namespace quillery
