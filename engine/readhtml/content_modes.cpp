// The tokenizers of the text inside TEXTAREA and SCRIPT, where tags other
// than the end marker are text.
#include <string>
#include <string_view>

#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

namespace {

constexpr std::string_view kTextAreaEnd = "</TEXTAREA";
constexpr std::string_view kScriptEnd = "</SCRIPT>";
// "</SCRIPT" is '<' plus 7 such characters, so this cap reads the whole marker and nothing more.
constexpr std::size_t kMaxScriptMarker = 7;  // '/' and letters read after '<'

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (readhtml::UpperCase(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i]))
            return false;
    }
    return true;
}

}  // namespace

void HtmlScanner::NextTextAreaSymbol() {
    TokenText.clear();
    if (Ch == kEndOfSource) {
        Sym = Sy::Eof;
        return;
    }
    if (Ch == kLineEndChar) {
        Sym = Sy::Eol;
        AdvanceChar();
        return;
    }
    Sym = Sy::Text;
    if (Ch == '&') {
        TokenText = ReadEntity();
        return;
    }
    // A tag is gathered up to a blank or '>', and that character is left unread. Only
    // "</TEXTAREA", in any case, becomes TextAreaEnd; anything else, such as "<b", stays text as
    // written.
    if (Ch == '<') {
        do {
            TokenText += static_cast<char>(Ch);
            AdvanceChar();
        } while (!readhtml::IsBlank(Ch) && Ch != '>' && Ch != kEndOfSource && TokenText.size() < kMaxTokenText);
        if (EqualsIgnoringCase(TokenText, kTextAreaEnd)) Sym = Sy::TextAreaEnd;
        return;
    }
    // A run stops at each character that starts another kind of symbol, or after kMaxTextRun
    // bytes, in which case the next call carries on from there.
    while (Ch != kLineEndChar && Ch != kEndOfSource && Ch != '&' && Ch != '<' && TokenText.size() < kMaxTextRun) {
        TokenText += static_cast<char>(Ch);
        AdvanceChar();
    }
    TakeRestOfCharacter();
}

void HtmlScanner::NextScriptSymbol() {
    TokenText.clear();
    if (Ch == kEndOfSource) {
        Sym = Sy::Eof;
        return;
    }
    Sym = Sy::Text;
    // Unlike in TEXTAREA, a script's line end is text, given as "\r\n", so its lines stay in one
    // stream of Text symbols.
    if (Ch == kLineEndChar) {
        TokenText = "\r\n";
        AdvanceChar();
        return;
    }
    if (Ch == '<') {
        TokenText = "<";
        AdvanceChar();
        // Example: "</scripts>" stops at the cap after "</script" with 's' current, does not match
        // and stays text. "</script>" takes its '>' and matches.
        while (TokenText.size() <= kMaxScriptMarker && (Ch == '/' || readhtml::IsLetter(Ch))) {
            TokenText += static_cast<char>(Ch);
            AdvanceChar();
        }
        if (Ch == '>') {
            TokenText += '>';
            AdvanceChar();
        }
        if (EqualsIgnoringCase(TokenText, kScriptEnd)) Sym = Sy::ScriptEnd;
        return;
    }
    // '&' does not end a run here, so entities in a script stay as written.
    while (Ch != kLineEndChar && Ch != kEndOfSource && Ch != '<' && TokenText.size() < kMaxTextRun) {
        TokenText += static_cast<char>(Ch);
        AdvanceChar();
    }
    TakeRestOfCharacter();
}

}  // namespace quillery
