#pragma once
// The HTML reader's entry points: they read a page (from a file, a stream,
// a buffer or a list of lines) or a plain text file into a document root
// and a name list.  The root and the list are filled, not created: the
// viewer clears the root and applies its defaults before a read.
//
// A page file is never read directly: DecipherFile writes a plain copy to a
// private scratch file (an enciphered page comes out deciphered) and the
// copy is read.  The end of the source inside a comment raises EParseError;
// the file reads end quietly with what was built, the others let it through.
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/readhtml/scanner.h"

namespace quillery {

class TSectionBase;
class TSectionList;

// The anchors of a document: each A NAME= gives its name, upper-cased, and
// the section that holds the place.  The sections belong to the root; the
// pointers stay valid for as long as the root keeps its sections.
struct TNameList {
    std::vector<std::pair<std::string, TSectionBase*>> entries;

    void Add(std::string upperName, TSectionBase* section) { entries.emplace_back(std::move(upperName), section); }
    // The section of the first entry with that (upper-case) name, or null.
    TSectionBase* Find(std::string_view upperName) const {
        for (const auto& [name, section] : entries) {
            if (name == upperName) return section;
        }
        return nullptr;
    }
    void Clear() { entries.clear(); }
};

// What the caller of a read wants to hear about that is not the document's
// own business (SCRIPT, META and BGSOUND go to the document's host).  Each
// may be empty; its construct is then skipped.
struct ReadHandlers {
    // Include directives in comments ("<!--#include ...-->").
    IncludeHandler Include;
};

// What a page says about itself: TITLE, and BASE's HREF and TARGET.
struct ReadResult {
    std::string Title;
    std::string Base;
    std::string BaseTarget;
};

// A page file, deciphered as it is read when it is enciphered.  EParseError
// ends the read quietly with what was built; file errors (EInOutError)
// propagate.
ReadResult ReadHtmlFile(TSectionList& root, TNameList& names, const std::string& fileName,
                        const ReadHandlers& handlers = {});
// A page from a stream (read from its start), a buffer or a list of lines,
// as they are (nothing is deciphered).  EParseError propagates, after the
// model built so far has been kept.
ReadResult ReadHtmlStream(TSectionList& root, TNameList& names, std::istream& stream,
                          const ReadHandlers& handlers = {});
ReadResult ReadHtmlBuffer(TSectionList& root, TNameList& names, std::string_view bytes,
                          const ReadHandlers& handlers = {});
ReadResult ReadHtmlStrings(TSectionList& root, TNameList& names, const std::vector<std::string>& lines,
                           const ReadHandlers& handlers = {});

// Plain text: every line one pre-formatted line in the fixed font; nothing
// is interpreted except that "<!...>" constructs are still skipped.  The
// file read ends quietly at EParseError; the list read lets it through.
void ReadTextFile(TSectionList& root, TNameList& names, const std::string& fileName);
void ReadTextStrings(TSectionList& root, TNameList& names, const std::vector<std::string>& lines);

}  // namespace quillery
