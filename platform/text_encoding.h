#pragma once
// The programs hold text as 8-bit Latin-1; the toolkit speaks UTF-8.
#include <string>

namespace quillery::platform {

std::string Latin1ToUtf8(const std::string& latin1);

}  // namespace quillery::platform
