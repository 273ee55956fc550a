#pragma once
// The HTML scanner's symbols written as short text, so that token tests
// compare one line: tags as <B>, </B>, <H2>, <IMG SRC="x.gif" WIDTH="50%"#50>
// (attributes only for tags that keep them; #n is a numeric value other
// than 0), text as "quoted" with \xNN for bytes outside 32-126 and for '"'
// and '\', a stray character as ?NN (hex), an unknown tag as <?>, the mode
// symbols as [EOL], [/textarea] and [/script].  Tokens are separated by one space.
#include <string>
#include <string_view>
#include <vector>

#include "engine/readhtml/scanner.h"

namespace quillery::test {

std::string SymbolName(Sy symbol);
std::string QuotedBytes(std::string_view bytes);
// The current symbol of the scanner, as above.
std::string DumpToken(const HtmlScanner& scanner);

// Starts the scanner (AdvanceChar) and dumps every symbol up to the end of
// the source (not included), at most `limit` of them.
std::string DumpAll(HtmlScanner& scanner, std::size_t limit = 100000);
// The same for a buffer.
std::string DumpHtml(std::string_view html);

}  // namespace quillery::test
