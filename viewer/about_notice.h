#pragma once
// The About box's text: a few notice lines, held in the program only in
// enciphered form and deciphered when the box is shown, then the book's
// contact address.
#include <string>
#include <string_view>

namespace quillery {

// The notice lines as the program holds them (enciphered).
std::string_view EncipheredAboutNotice();

// The box's text: the deciphered notice, "\r" between lines, and the
// contact address (already deciphered) on the last line.
std::string AboutText(const std::string& contactAddress);

}  // namespace quillery
