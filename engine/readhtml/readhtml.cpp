// The reader's entry points: a source for each kind of input, one builder
// per read.
#include "engine/readhtml/readhtml.h"

#include <memory>

#include "engine/readhtml/builder.h"
#include "engine/readhtml/errors.h"
#include "engine/readhtml/file_source.h"

namespace quillery {
namespace {

ReadResult ReadHtml(TSectionList& root, TNameList& names, std::unique_ptr<HtmlSource> source,
                    const ReadHandlers& handlers) {
    THtmlBuilder builder(root, names, std::move(source), handlers);
    builder.ReadDocument();
    return builder.Result();
}

}  // namespace

ReadResult ReadHtmlFile(TSectionList& root, TNameList& names, const std::string& fileName,
                        const ReadHandlers& handlers) {
    THtmlBuilder builder(root, names, std::make_unique<HtmlFileSource>(fileName), handlers);
    try {
        builder.ReadDocument();
    } catch (const EParseError&) {
        // An open comment at the end: the page shows as far as it was read.
    }
    return builder.Result();
}

ReadResult ReadHtmlStream(TSectionList& root, TNameList& names, std::istream& stream, const ReadHandlers& handlers) {
    return ReadHtml(root, names, std::make_unique<HtmlStreamSource>(stream), handlers);
}

ReadResult ReadHtmlBuffer(TSectionList& root, TNameList& names, std::string_view bytes, const ReadHandlers& handlers) {
    return ReadHtml(root, names, std::make_unique<HtmlBufferSource>(bytes), handlers);
}

ReadResult ReadHtmlStrings(TSectionList& root, TNameList& names, const std::vector<std::string>& lines,
                           const ReadHandlers& handlers) {
    return ReadHtml(root, names, std::make_unique<HtmlStringsSource>(lines), handlers);
}

void ReadTextFile(TSectionList& root, TNameList& names, const std::string& fileName) {
    THtmlBuilder builder(root, names, std::make_unique<HtmlFileSource>(fileName));
    try {
        builder.ReadPlainText();
    } catch (const EParseError&) {
        // An open comment at the end: the text shows as far as it was read.
    }
}

void ReadTextStrings(TSectionList& root, TNameList& names, const std::vector<std::string>& lines) {
    THtmlBuilder builder(root, names, std::make_unique<HtmlStringsSource>(lines));
    builder.ReadPlainText();
}

}  // namespace quillery
