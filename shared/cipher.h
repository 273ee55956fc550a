#pragma once
// The page and stored-value cipher shared by Bindery and every e-book.
#include <cstddef>
#include <string>
#include <string_view>

#include "build_options.h"
#include "shared/text_lines.h"

namespace quillery {

// First line of an enciphered page.
inline constexpr std::string_view kEncipheredMarker = "THIS FILE IS {~ENCRYPTED~}";

// The 38-character key (a build option; see CMakeLists.txt).
inline constexpr std::string_view kCipherKey = QUILLERY_CIPHER_KEY;
std::string_view CipherKey();

// The transform of one byte standing at `position` in its text; usable
// while the program is built, so that a text can be held enciphered.
constexpr char CipherByte(char c, std::size_t position) {
    const unsigned q = static_cast<unsigned char>(kCipherKey[position % kCipherKey.size()]) / 4;
    return static_cast<char>((255u - static_cast<unsigned char>(c) + q) & 0xFFu);
}

// One self-inverse transform under two names: each byte c at key position k
// becomes (255 - c + key[k] / 4) mod 256.  The key restarts on every call.
std::string EncodeText(std::string_view s);
std::string DecodeText(std::string_view s);

// Writes the marker line, then every line of the source enciphered by itself.
// Throws EInOutError when either file cannot be opened or written.
void EncipherFile(const std::string& source, const std::string& target);

// The plain lines of a page, one at a time: an enciphered page without its
// marker line and deciphered, a plain page as it is.  An empty file reads as
// one empty line.  Throws EInOutError when the file cannot be opened.
class DecipheredLines {
public:
    explicit DecipheredLines(const std::string& source);
    // The same for a file opened for reading, read from where it stands.
    explicit DecipheredLines(UniqueFile file);
    // The next line without its line end; false when the text has ended.
    bool Next(std::string& line);

private:
    UniqueFile file_;
    TextLineReader reader_;
    std::string first_;
    bool firstPending_ = true;
    bool enciphered_ = false;
};

// Writes the plain text of a page (the lines DecipheredLines gives), every
// line ending in CR LF.  Throws EInOutError when either file cannot be
// opened or written.
void DecipherFile(const std::string& source, const std::string& target);

}  // namespace quillery
