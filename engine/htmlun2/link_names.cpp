// File names from link names: escapes, file URLs, drive letters, server root.
#include "engine/htmlun2/link_names.h"

#include <algorithm>

namespace quillery {
namespace {

// In ExpandHtmlName, `absolute` decides whether the server root is put in front.
struct LinkName {
    std::string path;
    bool absolute = false;  // came from a file URL or a drive letter
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte that the escape at `at` stands for, or -1.
int EscapeAt(const std::string& name, std::size_t at) {
    // A '%' at index 0 is refused, and two characters must follow it. A decoded value of 0 is
    // refused too.
    if (at == 0 || at + 2 >= name.size()) return -1;
    const int high = HexValue(name[at + 1]);
    const int low = HexValue(name[at + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return -1;
    return high * 16 + low;
}

void DecodeEscapes(std::string& name) {
    // Each search restarts from the beginning, so a '%' produced by decoding is decoded next:
    // "a%2541" becomes "a%41", then "aA".
    for (std::size_t at = name.find('%'); at != std::string::npos; at = name.find('%')) {
        const int byte = EscapeAt(name, at);
        // Returning here, rather than skipping, leaves every later escape undecoded.
        if (byte < 0) return;
        name.replace(at, 3, 1, static_cast<char>(byte));
    }
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWithFileScheme(const std::string& name) {
    static constexpr std::string_view kScheme = "file://";
    if (name.size() < kScheme.size()) return false;
    // OR-ing with 0x20 lowercases ASCII letters only; other characters must match exactly.
    return std::equal(kScheme.begin(), kScheme.end(), name.begin(), [](char want, char got) {
        return want == (IsLetter(got) ? static_cast<char>(got | 0x20) : got);
    });
}

// Replaces "X:/", "X|/", "/X:/" or "/X|/" at the start by "/".
bool DropDrive(std::string& name) {
    // `at` skips one optional leading '/'.
    const std::size_t at = (!name.empty() && name[0] == '/') ? 1 : 0;
    if (name.size() < at + 3 || !IsLetter(name[at])) return false;
    if ((name[at + 1] != ':' && name[at + 1] != '|') || name[at + 2] != '/') return false;
    // This erases up to the drive separator and keeps the '/' after it: "C:/x" loses 2 characters
    // and "/C|/x" loses 3, both giving "/x".
    name.erase(0, at + 2);
    return true;
}

LinkName ToLinkName(std::string_view text) {
    LinkName result{std::string(text)};
    DecodeEscapes(result.path);
    std::replace(result.path.begin(), result.path.end(), '\\', '/');
    // A name without '/' skips the scheme and drive checks, so "C:name" stays as it is.
    if (result.path.find('/') == std::string::npos) return result;
    if (StartsWithFileScheme(result.path)) {
        result.path.erase(0, 7);
        result.absolute = true;
    }
    if (DropDrive(result.path)) result.absolute = true;
    return result;
}

}  // namespace

std::string HtmlToDosName(std::string_view name) { return ToLinkName(name).path; }

std::string ExpandHtmlName(std::string_view name, std::string_view serverRoot) {
    LinkName link = ToLinkName(name);
    // Relative names (no leading '/') and absolute ones come back unchanged.
    if (link.absolute || link.path.empty() || link.path[0] != '/') return std::move(link.path);
    while (!serverRoot.empty() && serverRoot.back() == '/') serverRoot.remove_suffix(1);
    return std::string(serverRoot) + link.path;
}

std::string TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace quillery
