#pragma once
// The groups of symbols the document builder tells apart: lists and their
// closing forms, the inline and block symbols every flow hands on, the
// style tags, and the symbols that end a table cell.
#include "engine/readhtml/symbols.h"

namespace quillery {

// OL, UL, DIR, MENU, DL and BLOCKQUOTE: the tags that open a list level.
bool OpensList(Sy symbol);
// Their closing forms: any of them ends whichever list is open.
bool ClosesList(Sy symbol);
const SymbolSet& ListClosers();

// The symbols HandleInline takes: text, font and style tags, paragraph
// and line breaks, headings, images, links, forms, PRE, TABLE, MAP, PAGE
// and SCRIPT.
const SymbolSet& InlineSymbols();

// B, STRONG, I, EM, CITE, VAR, U, S, STRIKE and their closing forms: the
// tags that set or clear one style flag.
bool IsStyleTag(Sy symbol);

// Where the flow inside a table cell or caption stops: closing TABLE, TD,
// TR, TH and CAPTION in either form.
const SymbolSet& CellStopSymbols();

}  // namespace quillery
