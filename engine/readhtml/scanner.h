#pragma once
// The HTML scanner: the character reader and tokenizer under the document
// builder and the frame-set reader.  One object serves one read; its public
// fields are the reader state the builder reads and writes.
//
// Characters.  The scanner reads the page as UTF-8 (decoding_source.h), so
// text and attribute values are UTF-8 whatever the page is written in; no
// text run ends inside a character.  FetchChar takes one byte and normalises it: CR LF, LF CR and a
// lone CR or LF become one CR (13), a tab becomes a space; 26 is the end of
// the source.  AdvanceChar does the same and also skips "<!-- ... -->"
// comments and other "<!...>" declarations (not while InScript), and reads
// an include directive "<!--#COMMAND NAME="value" ... -->" through the include
// handler.  The end of the source inside a comment raises EParseError.
//
// Tokens.  NextSymbol reads one symbol at Ch into Sym (and TokenText,
// HeadingLevel, Attributes); NextTextAreaSymbol and NextScriptSymbol are the
// tokenizers of the text inside TEXTAREA and SCRIPT.  Nothing is read before
// the first AdvanceChar; a read starts with AdvanceChar, then NextSymbol.
//
// Nothing here recurses, and everything the scanner holds is bounded except
// the attribute values it keeps, which grow with the tag that holds them.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/htmlun2/attributes.h"
#include "engine/readhtml/decoding_source.h"
#include "engine/readhtml/sources.h"
#include "engine/readhtml/symbols.h"

namespace quillery {

// Gives the bytes an include directive stands for: called with the
// directive's name in its written case ("include" for "<!--#include ...")
// and one line NAME="value" per attribute written after it.  The bytes
// returned are read in place of the comment; none means nothing is included.
using IncludeHandler = std::function<std::string(const std::string& command, std::vector<std::string> params)>;

inline constexpr unsigned char kLineEndChar = 13;
inline constexpr std::size_t kMaxTokenText = 150;    // TokenText never holds more
inline constexpr std::size_t kMaxTextRun = 100;      // characters in one text symbol
inline constexpr std::size_t kMaxNameLetters = 150;  // letters of a tag name that count
inline constexpr std::size_t kMaxStoredAttributes = 1000;  // per tag; later ones are read and dropped

// One attribute as the scanner reads it.
struct ScannedAttribute {
    std::string name;   // as written (its first kMaxNameLetters characters)
    Symbol which = 0;   // from the attribute table, OtherAttributeSy if unknown
    int value = 0;      // 1 for BORDER, else 0, unless a number was read
    std::string text;   // the value's text; empty without '='
};

class HtmlScanner {
public:
    explicit HtmlScanner(std::unique_ptr<HtmlSource> source, IncludeHandler includeHandler = {});
    HtmlScanner(const HtmlScanner&) = delete;
    HtmlScanner& operator=(const HtmlScanner&) = delete;

    // ---- the reader state ----
    unsigned char Ch = 0;           // the current character, normalised
    unsigned char ChUpper = 0;      // Ch with a-z in upper case
    unsigned char PendingChar = 0;  // one character pushed back; 0 for none
    Sy Sym = Sy::Eof;               // the current symbol
    std::string TokenText;          // its text (UTF-8, at most kMaxTokenText bytes and a character's rest)
    int HeadingLevel = 0;           // the digit 1-6 after H in the last tag, else 0
    TAttributeList Attributes;      // the attributes of the last tag that keeps them
    bool InPre = false;             // spaces and line ends stay as written
    bool InScript = false;          // comments are not skipped
    bool NoParaSpace = false;       // the next P adds no paragraph space

    // A plain-text file: its encoding is chosen without the META step.
    // Only before the first character is read.
    void ReadAsPlainText() { source_->ReadAsPlainText(); }
    // The page's encoding, once the first character has been read.
    std::optional<PageEncoding> Encoding() const { return source_->Encoding(); }

    // ---- characters ----
    // The next character into Ch and ChUpper, without skipping comments.
    void FetchChar();
    // The next character, skipping comments and declarations.
    void AdvanceChar();
    // Advances past spaces and line ends.
    void SkipBlanks();
    // Advances to the next '>' (or the end of the source) and past it.
    void SkipPastTagEnd();

    // ---- tokens ----
    // The symbol at Ch; afterwards Ch is the character after it.
    void NextSymbol();
    // Text-area mode: Eol at a line end, TextAreaEnd at "</textarea" in any
    // case (Ch is then the blank or '>' after it), an entity or a run of at
    // most kMaxTextRun characters as Text, "<" and what follows up to a blank
    // or '>' as Text, Eof at the end.  Blanks stay as written.
    void NextTextAreaSymbol();
    // Script mode: a line end as Text "\r\n", runs of at most kMaxTextRun
    // characters up to a line end or '<' as Text, "<" with up to seven '/' and
    // letters (and a '>' right after) as ScriptEnd when it spells
    // "</script>" in any case, else as Text; Eof at the end.
    void NextScriptSymbol();

    // Reads one attribute at Ch (after blanks).  False, reading nothing
    // more, when no attribute name starts there.  With keepText false the
    // value is read past but not kept (nor its number).
    bool ScanAttribute(ScannedAttribute& attribute, bool keepText = true);

private:
    unsigned char TakeByte();
    void SkipDeclaration();
    void SkipCommentBody();
    void ReadIncludeDirective();
    void SetChar(unsigned char c);

    bool ScanTag();
    bool ScanEntity();
    bool ScanText();
    std::string ReadEntity();
    std::string ReadNumericEntity();
    // Appends the continuation bytes of a character begun in TokenText.
    void TakeRestOfCharacter();
    void ReadQuotedValue(ScannedAttribute& attribute, bool keepText);
    void ReadUnquotedValue(ScannedAttribute& attribute, bool keepText);

    std::unique_ptr<DecodingSource> source_;
    IncludeHandler includeHandler_;
    std::string included_;        // the bytes of an include directive being read
    std::size_t includedNext_ = 0;
    bool inInclude_ = false;
    bool inComment_ = false;      // a comment or declaration is being skipped
};

}  // namespace quillery
