#pragma once
// The programs hold text as 8-bit Latin-1; the toolkit speaks UTF-8.
#include <string>

namespace quillery::platform {

std::string Latin1ToUtf8(const std::string& latin1);

// The reverse, for text typed into the toolkit's boxes: characters above
// U+00FF become '?', and bytes that do not form UTF-8 pass through as they
// are, so Utf8ToLatin1(Latin1ToUtf8(s)) == s for every s.
std::string Utf8ToLatin1(const std::string& utf8);

}  // namespace quillery::platform
