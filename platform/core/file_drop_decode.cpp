// The decoding of a drop's data on its own, without the toolkit, so that it
// can be tested alone.
#include "platform/core/file_drop_decode.h"

#include <string_view>

namespace quillery::platform {

namespace {

constexpr std::string_view kFileScheme = "file:";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX becomes the byte XX; a '%' not followed by two hex digits stays.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool StartsWithFileScheme(std::string_view line) {
    if (line.size() < kFileScheme.size()) return false;
    for (std::size_t i = 0; i < kFileScheme.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kFileScheme[i]) return false;
    }
    return true;
}

// "file:///a/b", "file://host/a/b" and "file:/a/b" all name /a/b.
std::string PathOfFileUri(std::string_view uri) {
    std::string_view rest = uri.substr(kFileScheme.size());
    if (rest.substr(0, 2) == "//") {
        const std::size_t slash = rest.find('/', 2);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    return PercentDecode(rest);
}

// The path a line names; empty when it names none.  A NUL decoded from %00
// would cut the name short wherever it is used, so such a line names none.
std::string PathOfLine(std::string_view line) {
    std::string path = StartsWithFileScheme(line) ? PathOfFileUri(line) : std::string(line);
    if (path.find('\0') != std::string::npos) return std::string();
    if (path.size() > kMaxDroppedPathLength) path.resize(kMaxDroppedPathLength);
    return path;
}

}  // namespace

std::vector<std::string> DecodeDroppedPaths(const std::string& data) {
    std::vector<std::string> paths;
    // The data ends at a NUL, which the toolkit may add.
    std::string_view rest(data);
    rest = rest.substr(0, rest.find('\0'));
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string path = PathOfLine(line);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace quillery::platform
