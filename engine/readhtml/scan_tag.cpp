// Tags: "<NAME attributes>" and "</NAME ...>".
#include <string>

#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/scanner.h"
#include "engine/readhtml/tags.h"

namespace quillery {

using readhtml::IsUpperLetter;

// At '<', reads one tag into Sym, HeadingLevel and Attributes. A '<' that starts no tag is read as
// Text instead. Returns false only when Ch is not '<'.
bool HtmlScanner::ScanTag() {
    if (Ch != '<') return false;
    AdvanceChar();
    const bool closing = Ch == '/';
    if (closing) AdvanceChar();
    if (!closing && !IsUpperLetter(ChUpper)) {
        // "a < b": the '<' is text.
        Sym = Sy::Text;
        // Ch is left at the character after '<', so the next symbol starts there.
        TokenText.assign(1, '<');
        return true;
    }
    std::string name;
    while (IsUpperLetter(ChUpper)) {
        // Letters past kMaxNameLetters are read past but do not count toward the name.
        if (name.size() < kMaxNameLetters) name += static_cast<char>(ChUpper);
        AdvanceChar();
    }
    Sym = LookupTag(name, closing);
    HeadingLevel = 0;
    // For "<H2>", Sym is H and HeadingLevel is 2. Only a single digit 1-6 right after the name
    // counts.
    if ((Sym == Sy::H || Sym == Sy::HEnd) && Ch >= '1' && Ch <= '6') {
        HeadingLevel = Ch - '0';
        AdvanceChar();
    }
    SkipBlanks();
    const bool keep = KeepsAttributes(Sym);
    if (keep) Attributes.Clear();
    ScannedAttribute attribute;
    for (;;) {
        // Attributes past the limit, or on tags that keep none, are still scanned so the tag's end
        // is found.
        const bool store = keep && Attributes.Count() < kMaxStoredAttributes;
        if (!ScanAttribute(attribute, store)) break;
        if (store) Attributes.Emplace(attribute.which, attribute.value, std::move(attribute.text));
    }
    SkipPastTagEnd();
    return true;
}

}  // namespace quillery
