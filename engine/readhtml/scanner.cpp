// The scanner's character reader and its main tokenizer loop.
#include "engine/readhtml/scanner.h"

#include <utility>

#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/errors.h"
#include "engine/readhtml/tags.h"

namespace quillery {

using readhtml::IsBlank;

namespace {
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kTab = 9;
}  // namespace

HtmlScanner::HtmlScanner(std::unique_ptr<HtmlSource> source, IncludeHandler includeHandler)
    : source_(std::make_unique<DecodingSource>(std::move(source))), includeHandler_(std::move(includeHandler)) {}

// The next raw byte: from an included buffer while one is being read (the
// page resumes at its end, or at a 26 in it), else from the source.
unsigned char HtmlScanner::TakeByte() {
    if (inInclude_) {
        if (includedNext_ < included_.size()) {
            const auto byte = static_cast<unsigned char>(included_[includedNext_++]);
            if (byte != kEndOfSource) return byte;
        }
        inInclude_ = false;
        std::string().swap(included_);
        includedNext_ = 0;
    }
    return source_->NextByte();
}

void HtmlScanner::SetChar(unsigned char c) {
    Ch = c;
    ChUpper = readhtml::UpperCase(c);
}

void HtmlScanner::FetchChar() {
    unsigned char c = PendingChar;
    if (c != 0) {
        PendingChar = 0;
    } else {
        c = TakeByte();
    }
    if (c == kLineEndChar || c == kLineFeed) {
        // CR LF and LF CR are one line end; a byte that does not pair up
        // waits for the next fetch.
        const unsigned char next = TakeByte();
        const bool pair = (c == kLineEndChar && next == kLineFeed) || (c == kLineFeed && next == kLineEndChar);
        if (!pair) PendingChar = next;
        c = kLineEndChar;
    } else if (c == kTab) {
        c = ' ';
    }
    SetChar(c);
    if (c == kEndOfSource && inComment_) throw EParseError();
}

void HtmlScanner::AdvanceChar() {
    if (inComment_) {
        // Inside a comment (an include directive's attributes) nothing more
        // is skipped.
        FetchChar();
        return;
    }
    for (;;) {
        FetchChar();
        if (Ch != '<' || InScript) return;
        const unsigned char raw = TakeByte();
        if (raw != '!') {
            PendingChar = raw;
            return;
        }
        SkipDeclaration();
    }
}

void HtmlScanner::SkipBlanks() {
    while (IsBlank(Ch)) AdvanceChar();
}

void HtmlScanner::SkipPastTagEnd() {
    while (Ch != '>' && Ch != kEndOfSource) AdvanceChar();
    if (Ch == '>') AdvanceChar();
}

void HtmlScanner::NextSymbol() {
    TokenText.clear();
    if (Ch == kEndOfSource) {
        Sym = Sy::Eof;
    } else if (!ScanTag() && !ScanEntity() && !ScanText()) {
        Sym = Sy::OtherChar;
        TokenText.assign(1, static_cast<char>(Ch));
        AdvanceChar();
    }
    if (NoParaSpace && ParagraphContentSymbols().Contains(Sym)) NoParaSpace = false;
}

}  // namespace quillery
