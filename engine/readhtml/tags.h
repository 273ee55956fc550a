#pragma once
// The tag vocabulary: the 65 tag names the scanner knows, the symbols of
// their opening and closing forms, and which opening tags keep their
// attributes for the document builder.
#include <optional>
#include <span>
#include <string_view>

#include "engine/readhtml/symbols.h"

namespace quillery {

struct TagName {
    std::string_view name;       // upper case, as matched
    Sy start;                    // the opening form
    std::optional<Sy> end;       // the closing form; none for opening-only tags
};

// The 65 tags: first the 48 with a closing form, then the 17 without.
std::span<const TagName> TagTable();

// The symbol of an upper-case tag name, opening or closing form.  A name the
// table does not hold, and the closing form of an opening-only tag, give
// Sy::UnknownTag.
Sy LookupTag(std::string_view upperName, bool closing);

// True for the opening tags whose attributes the scanner stores in
// Attributes; every other tag has its attributes read and dropped.
bool KeepsAttributes(Sy symbol);

// The symbols after which the next paragraph break adds its space again
// (the scanner clears NoParaSpace when it yields one of them).
const SymbolSet& ParagraphContentSymbols();

}  // namespace quillery
