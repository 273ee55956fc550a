#pragma once
// The data of a file drop decoded into paths, apart from the toolkit so that
// it can be tested and fuzzed alone.
#include <cstddef>
#include <string>
#include <vector>

namespace quillery::platform {

// A dropped path keeps at most this many characters; the rest is cut off.
inline constexpr std::size_t kMaxDroppedPathLength = 260;

// The paths named by the data of a drop, in the order given.  The data ends
// at a NUL (which the toolkit may add) and is split into lines at line feeds,
// a carriage return before one being dropped; empty lines and URI-list
// comments ('#') are skipped.  A "file:" URI ("file:///a", "file://host/a",
// "file:/a") loses its scheme and host and has its %XX escapes decoded; any
// other line is a path as it stands.  A line that decodes to a NUL byte names
// nothing.  There is no character conversion: the bytes name the file.
std::vector<std::string> DecodeDroppedPaths(const std::string& data);

}  // namespace quillery::platform
