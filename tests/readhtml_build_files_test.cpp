// The reader's entry points: page files (plain or enciphered), streams,
// line lists, plain text files, and which of them let an open comment at
// the end through.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/readhtml.h"
#include "engine/readhtml/errors.h"
#include "shared/cipher.h"
#include "shared/errors.h"
#include "support/model_doc.h"
#include "support/readhtml_model_dump.h"
#include "test_support.h"

namespace quillery {
namespace {

constexpr const char* kPage = "<TITLE>T</TITLE><H2>Head</H2>\r\nSome <I>text</I>.\r\n";
// The H2 gives a heading space on each side of its 18-point bold run. The title goes to
// ReadResult, not into the model.
constexpr const char* kPageModel =
    "TSection L0:\nTHeadingSpace 2\nTSection L0: \"Head\"{18b}\nTHeadingSpace 2\n"
    "TSection L0: \"Some \"{12} \"text\"{12i} \". \"{12}\n";

// Each test gets a fresh scratch folder, a model document whose root receives the sections, and an
// empty name list.
class ReadHtmlBuildFiles : public ::testing::Test {
protected:
    test::ScratchFolder folder;
    testing::ModelDoc doc;
    TNameList names;
};

TEST_F(ReadHtmlBuildFiles, PlainPageFile) {
    test::WriteFile(folder / "page.htm", kPage);
    const ReadResult result = ReadHtmlFile(doc.root, names, folder / "page.htm");
    EXPECT_EQ(result.Title, "T");
    EXPECT_EQ(testing::DumpModel(doc.root), kPageModel);
}

TEST_F(ReadHtmlBuildFiles, EncipheredPageFileReadsAsThePlainOne) {
    test::WriteFile(folder / "plain.htm", kPage);
    EncipherFile(folder / "plain.htm", folder / "secret.htm");
    // The plain word must be gone from the enciphered file, so an equal model proves ReadHtmlFile
    // deciphers it.
    ASSERT_EQ(test::ReadFile(folder / "secret.htm").find("Head"), std::string::npos);
    const ReadResult result = ReadHtmlFile(doc.root, names, folder / "secret.htm");
    EXPECT_EQ(result.Title, "T");
    EXPECT_EQ(testing::DumpModel(doc.root), kPageModel);
}

TEST_F(ReadHtmlBuildFiles, EncipheredBytesFromABufferAreReadAsTheyAre) {
    test::WriteFile(folder / "plain.htm", "<B>Head</B>");
    EncipherFile(folder / "plain.htm", folder / "secret.htm");
    ReadHtmlBuffer(doc.root, names, test::ReadFile(folder / "secret.htm"));
    EXPECT_EQ(testing::DumpModel(doc.root).find("Head"), std::string::npos);
    // rfind with position 0 is a starts-with check. ReadHtmlBuffer does not decipher, so the
    // enciphered bytes arrive as ordinary text.
    EXPECT_EQ(testing::DumpModel(doc.root).rfind("TSection L0: \"THIS FILE IS {~ENCRYPTED~} ", 0), 0u);
}

TEST_F(ReadHtmlBuildFiles, OpenCommentAtTheEndIsQuietFromAFileAndRaisedElsewhere) {
    // The text run before the comment is lost with it: the comment is
    // skipped while that run is read.
    const std::string page = "kept<P>x<!-- never closed";
    test::WriteFile(folder / "page.htm", page);
    EXPECT_NO_THROW(ReadHtmlFile(doc.root, names, folder / "page.htm"));
    const std::string model = testing::DumpModel(doc.root);
    EXPECT_EQ(model, "TSection L0: \"kept\"{12}\nTParagraphSpace\n");

    testing::ModelDoc fromBuffer;
    // The other entry points throw EParseError but still leave the same partial model. Only the
    // file reader stays quiet.
    EXPECT_THROW(ReadHtmlBuffer(fromBuffer.root, names, page), EParseError);
    EXPECT_EQ(testing::DumpModel(fromBuffer.root), model);

    testing::ModelDoc fromLines;
    // Splitting the comment across two list lines still leaves it open at the end.
    EXPECT_THROW(ReadHtmlStrings(fromLines.root, names, {"kept<P>x<!-- never", "closed"}), EParseError);
    EXPECT_EQ(testing::DumpModel(fromLines.root), model);

    testing::ModelDoc fromStream;
    std::istringstream stream(page);
    EXPECT_THROW(ReadHtmlStream(fromStream.root, names, stream), EParseError);
    EXPECT_EQ(testing::DumpModel(fromStream.root), model);
}

TEST_F(ReadHtmlBuildFiles, MissingFileRaisesTheFileError) {
    // Both file readers report a missing file as EInOutError, not as a parse error.
    EXPECT_THROW(ReadHtmlFile(doc.root, names, folder / "missing.htm"), EInOutError);
    EXPECT_THROW(ReadTextFile(doc.root, names, folder / "missing.txt"), EInOutError);
}

TEST_F(ReadHtmlBuildFiles, StreamIsReadFromItsStart) {
    std::istringstream stream("skipped? no: <B>all</B>");
    // The read position is moved past five characters, yet the model still holds them, so
    // ReadHtmlStream reads from the start.
    stream.seekg(5);
    ReadHtmlStream(doc.root, names, stream);
    EXPECT_EQ(testing::DumpModel(doc.root), "TSection L0: \"skipped? no: \"{12} \"all\"{12b}\n");
}

TEST_F(ReadHtmlBuildFiles, LinesEndWhereTheListSays) {
    // Each list entry is one line. Inside PRE, each line becomes its own TPreFormated; after
    // </PRE>, "three" and "four" join with a space into one run.
    ReadHtmlStrings(doc.root, names, {"<PRE>one", "two</PRE>three", "four"});
    EXPECT_EQ(testing::DumpModel(doc.root),
              "TSection L0:\nTPreFormated L0: \"one\"{10 fixed}\nTPreFormated L0: \"two\"{10 fixed}\n"
              "TSection L0: \"three four \"{12}\n");
}

TEST_F(ReadHtmlBuildFiles, PlainTextFile) {
    test::WriteFile(folder / "notes.txt", "a <b>\r\n\tc<!-- x -->d\n\nlast");
    ReadTextFile(doc.root, names, folder / "notes.txt");
    // Text files are not parsed as HTML: "<b>" stays literal and the tab becomes a space, yet
    // "<!-- x -->" is removed, joining c and d. The empty line, and the end after "last", each
    // give a one-space line.
    EXPECT_EQ(testing::DumpModel(doc.root),
              "TPreFormated L0: \"a <b>\"{10 fixed}\nTPreFormated L0: \" cd\"{10 fixed}\n"
              "TPreFormated L0: \" \"{10 fixed}\nTPreFormated L0: \"last\"{10 fixed}\nTPreFormated L0: \" \"{10 fixed}\n");
}

TEST_F(ReadHtmlBuildFiles, PlainTextFileWithAnOpenCommentEndsQuietly) {
    test::WriteFile(folder / "notes.txt", "kept\n<!-- open");
    EXPECT_NO_THROW(ReadTextFile(doc.root, names, folder / "notes.txt"));
    // The open comment swallows the rest of the file without an error; "kept" and a closing
    // one-space line remain.
    EXPECT_EQ(testing::DumpModel(doc.root), "TPreFormated L0: \"kept\"{10 fixed}\nTPreFormated L0: \" \"{10 fixed}\n");
}

}  // namespace
}  // namespace quillery
