/*
 * Widens Latin-1 to UTF-8: bytes below 0x80 are kept, and every other byte becomes two, e.g. 0xE9
 * gives 0xC3 0xA9.
 */
#include "platform/text_encoding.h"

namespace quillery::platform {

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

}  // namespace quillery::platform
