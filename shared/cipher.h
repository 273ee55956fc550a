#pragma once
// The page and stored-value cipher shared by Bindery and every e-book.
#include <string>
#include <string_view>

namespace quillery {

// First line of an enciphered page.
inline constexpr std::string_view kEncipheredMarker = "THIS FILE IS {~ENCRYPTED~}";

// The 38-character key (a build option; see CMakeLists.txt).
std::string_view CipherKey();

// One self-inverse transform under two names: each byte c at key position k
// becomes (255 - c + key[k] / 4) mod 256.  The key restarts on every call.
std::string EncodeText(std::string_view s);
std::string DecodeText(std::string_view s);

// Writes the marker line, then every line of the source enciphered by itself.
// Throws EInOutError when either file cannot be opened or written.
void EncipherFile(const std::string& source, const std::string& target);

// Writes the plain text of a page: enciphered pages lose the marker line and
// are deciphered line by line; plain pages are copied line by line.  Line ends
// become CR LF.  Throws EInOutError when either file cannot be opened.
void DecipherFile(const std::string& source, const std::string& target);

}  // namespace quillery
