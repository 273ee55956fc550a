#include "platform/core/text_encoding.h"

namespace quillery::platform {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at `i`, or 0 when the bytes
// there are not a well-formed sequence.
std::size_t SequenceLength(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return length;
}

}  // namespace

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Utf8ToLatin1(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 0 : SequenceLength(utf8, i);
        if (length == 0) {  // ASCII, or a byte that is not UTF-8: kept as it is
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        out.push_back(length == 2 && c <= 0xC3 ? static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)) : '?');
        i += length;
    }
    return out;
}

}  // namespace quillery::platform
