#pragma once
// Whether bytes are well-formed UTF-8 throughout: what a page declared or
// found to be UTF-8 almost always is, so the reader checks a whole block at
// once and passes it on as it stands.
#include <string_view>

namespace quillery {

// True when `bytes` is a whole number of well-formed UTF-8 sequences (no
// overlong form, surrogate or value past U+10FFFF).
bool IsWellFormedUtf8(std::string_view bytes);

}  // namespace quillery
