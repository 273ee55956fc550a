// The document's text as `--dump-text` and Copy give it: sections' text,
// kept one byte a character with wide characters listed aside, written out
// as UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/htmlsubs/text_dump.h"
#include "support/model_doc.h"

namespace quillery {
namespace {

using testing::Attributes;
using testing::ModelDoc;

// ASCII runs, Latin-1, wide characters from two to four UTF-8 bytes, the
// marker byte as a character of its own, a tab and an image (whose byte
// never shows), in both forms and both ways of collecting.
TEST(DocumentTextUtf8, WritesEveryCharacterOfMixedText) {
    ModelDoc doc;
    doc.Open().AddText(U"plain caf\u00E9 \u03BA\u03B1\u03C6\u03AD \u4E2D\u6587 \x01 \U0001F600\tend ");
    doc.Image(Attributes({{SrcSy, "5x5"}}));
    doc.Open().AddText(U"\u2014after");
    doc.Close();
    const std::string line = "plain caf\u00E9 \u03BA\u03B1\u03C6\u03AD \u4E2D\u6587 \x01 \U0001F600\tend \u2014after";
    for (const TextForm form : {TextForm::Clipboard, TextForm::Terminal}) {
        const std::string expected = line + (form == TextForm::Clipboard ? "\r\n" : "\n");
        EXPECT_EQ(DocumentText(doc.root, doc.canvas.Measurer(), 4000, form), expected);
        std::ostringstream written;
        WriteDocumentText(doc.root, doc.canvas.Measurer(), 4000, form, written);
        EXPECT_EQ(written.str(), expected);
    }
}

// Text goes out a chunk of 64 characters at a time, plain runs copied 16
// bytes at a time: every kind of character, an image's byte and runs longer
// than a copy or a chunk must come out right wherever in a chunk they fall.
TEST(DocumentTextUtf8, EveryCharacterAtEveryPlaceOfAChunk) {
    const std::u32string mixed = U"caf\u00E9\u03BA\u03B1\u4E2D\x01\U0001F600\u2014\x7F~";
    const std::string mixedUtf8 = "caf\u00E9\u03BA\u03B1\u4E2D\x01\U0001F600\u2014\x7F~";
    for (std::size_t offset = 0; offset < 70; ++offset) {
        ModelDoc doc;
        // No spaces: the whole paragraph is one word, and one line.
        doc.Open().AddText(std::u32string(offset, U'a') + mixed + std::u32string(20, U'b') + mixed);
        doc.Image(Attributes({{SrcSy, "5x5"}}));
        doc.Open().AddText(mixed + std::u32string(70, U'z') + mixed);
        doc.Close();
        const std::string expected = std::string(offset, 'a') + mixedUtf8 + std::string(20, 'b') + mixedUtf8 +
                                     mixedUtf8 + std::string(70, 'z') + mixedUtf8 + "\n";
        std::ostringstream written;
        WriteDocumentText(doc.root, doc.canvas.Measurer(), 4000, TextForm::Terminal, written);
        ASSERT_EQ(written.str(), expected) << offset;
    }
}

}  // namespace
}  // namespace quillery
