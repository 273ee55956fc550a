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

}  // namespace
}  // namespace quillery
