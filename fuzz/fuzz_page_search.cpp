// Feeds arbitrary bytes to Search All Pages' reading of a page file: the
// first byte sets a pattern length, the next bytes are the pattern, and the
// rest is the stored page (most seeds are enciphered pages).  Checks that
// the pieces are exactly what DecipherFile writes (the stored bytes for a
// plain page), and that the page search answers as FindOccurrence does on
// a plain page and as a case-folded search of the deciphered text on an
// enciphered one.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "shared/cipher.h"
#include "shared/text_lines.h"
#include "shared/wmiscio.h"
#include "viewer/search/searched_bytes.h"
#include "viewer/search/page_search.h"

namespace {

std::string ScratchName(const char* stem) {
    return quillery::GetTempFolder() + stem + std::to_string(::getpid());
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    quillery::UniqueFile file(std::fopen(name.c_str(), "wb"));
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) abort();
}

std::string ReadBytes(const std::string& name) {
    quillery::UniqueFile file(std::fopen(name.c_str(), "rb"));
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; file && (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, n);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t patternLength = std::min<std::size_t>(data[0] % 40 + 1, size - 1);
    const std::string pattern(reinterpret_cast<const char*>(data) + 1, patternLength);
    const std::string stored(reinterpret_cast<const char*>(data) + 1 + patternLength, size - 1 - patternLength);
    const std::string page = ScratchName("fuzz-page-");
    const std::string plain = ScratchName("fuzz-plain-");
    WriteBytes(page, stored);

    quillery::SearchedBytes text(page);
    std::string read;
    std::string piece;
    while (text.Next(piece)) read += piece;
    quillery::DecipherFile(page, plain);
    if (text.Enciphered() && read != ReadBytes(plain)) abort();
    if (!text.Enciphered() && read != stored) abort();

    // A plain page answers as FindOccurrence does; an enciphered one as a
    // case-folded search of its deciphered text.
    const bool holds = quillery::PageHoldsText(page, pattern);
    if (!text.Enciphered() && holds != (quillery::FindOccurrence(page, pattern, 1) >= 0)) abort();
    const bool folded = quillery::LowerAscii(read).find(quillery::LowerAscii(pattern)) != std::string::npos;
    if (text.Enciphered() && holds != folded) abort();
    std::remove(page.c_str());
    std::remove(plain.c_str());
    return 0;
}
