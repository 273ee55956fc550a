#include "shared/cipher.h"

#include "shared/errors.h"
#include "shared/text_lines.h"

namespace quillery {

namespace {

// Each key character enters the transform as code / 4.  Keeping every key
// character between 'l' (108) and '~' (126) keeps that value between 27 and
// 31, and then no tab, line feed or character 160-255 can turn into a
// carriage return (13) or the end-of-text byte (26), which would split a line
// or end the page early when it is read back.
constexpr bool KeyIsSafe(std::string_view key) {
    if (key.size() != 38) return false;
    for (char ch : key)
        if (ch < 'l' || ch > '~') return false;
    return true;
}
static_assert(KeyIsSafe(kCipherKey), "the cipher key must be 38 characters from 'l' to '~'");

}  // namespace

std::string_view CipherKey() { return kCipherKey; }

std::string EncodeText(std::string_view s) {
    std::string out(s.size(), '\0');
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = CipherByte(s[i], i);
    return out;
}

std::string DecodeText(std::string_view s) { return EncodeText(s); }

void EncipherFile(const std::string& source, const std::string& target) {
    UniqueFile in = OpenFileOrThrow(source, "rb");
    UniqueFile out = OpenFileOrThrow(target, "wb");
    WriteTextLine(out.get(), std::string(kEncipheredMarker), target);
    TextLineReader reader(in.get());
    std::string line;
    while (reader.ReadLine(line)) WriteTextLine(out.get(), EncodeText(line), target);
    if (std::fflush(out.get()) != 0) throw EInOutError("File write error: " + target);
}

DecipheredLines::DecipheredLines(const std::string& source) : DecipheredLines(OpenFileOrThrow(source, "rb")) {}

DecipheredLines::DecipheredLines(UniqueFile file) : file_(std::move(file)), reader_(file_.get()) {
    reader_.ReadLine(first_);  // an empty source reads as one empty line
    enciphered_ = first_ == kEncipheredMarker;
    firstPending_ = !enciphered_;
}

bool DecipheredLines::Next(std::string& line) {
    if (firstPending_) {
        firstPending_ = false;
        line = std::move(first_);
        return true;
    }
    if (!reader_.ReadLine(line)) return false;
    if (enciphered_) line = DecodeText(line);
    return true;
}

void DecipherFile(const std::string& source, const std::string& target) {
    DecipheredLines lines(source);
    UniqueFile out = OpenFileOrThrow(target, "wb");
    std::string line;
    while (lines.Next(line)) WriteTextLine(out.get(), line, target);
    if (std::fflush(out.get()) != 0) throw EInOutError("File write error: " + target);
}

}  // namespace quillery
