// Skipping "<!-- ... -->" comments and "<!...>" declarations, and reading
// include directives "<!--#COMMAND NAME="value" ... -->".
#include <string>
#include <utility>
#include <vector>

#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

namespace {

// Marks a comment as being skipped for as long as it lives, so that the end
// of the source raises EParseError and attributes are read without skipping.
class CommentScope {
public:
    explicit CommentScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~CommentScope() { flag_ = false; }
    CommentScope(const CommentScope&) = delete;
    CommentScope& operator=(const CommentScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Called with "<!" read; leaves Ch at the '>' that ends the construct.
void HtmlScanner::SkipDeclaration() {
    CommentScope scope(inComment_);
    FetchChar();
    if (Ch == '-') {
        FetchChar();
        if (Ch == '-') {
            FetchChar();
            if (Ch == '#' && includeHandler_ && !inInclude_) {
                ReadIncludeDirective();
            } else {
                SkipCommentBody();
            }
            return;
        }
    }
    while (Ch != '>') FetchChar();
}

// From Ch on, to the '>' after two or more dashes and optional blanks.  A
// double dash followed by anything else does not end the comment.
void HtmlScanner::SkipCommentBody() {
    for (;;) {
        while (Ch != '-') FetchChar();
        FetchChar();
        if (Ch != '-') continue;
        while (Ch == '-') FetchChar();
        while (readhtml::IsBlank(Ch)) FetchChar();
        if (Ch == '>') return;
    }
}

// Called at the '#' of "<!--#".
void HtmlScanner::ReadIncludeDirective() {
    FetchChar();
    std::string command;
    while (readhtml::IsUpperLetter(ChUpper)) {
        if (command.size() < kMaxNameLetters) command += static_cast<char>(Ch);
        FetchChar();
    }
    std::vector<std::string> params;
    ScannedAttribute attribute;
    while (ScanAttribute(attribute, params.size() < kMaxStoredAttributes)) {
        if (params.size() < kMaxStoredAttributes) params.push_back(attribute.name + "=\"" + attribute.text + "\"");
    }
    SkipCommentBody();
    std::string bytes = includeHandler_(command, std::move(params));
    if (bytes.empty()) return;
    included_ = source_->ToUtf8(bytes);
    includedNext_ = 0;
    inInclude_ = true;
}

}  // namespace quillery
