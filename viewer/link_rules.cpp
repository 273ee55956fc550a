/*
 * Decides where a clicked link goes: external schemes first, then page extensions, then whether
 * the name resolves to an existing regular file.
 */
#include "viewer/link_rules.h"

#include <array>
#include <string_view>

#include "shared/wmiscio.h"
#include "viewer/viewer_state.h"

namespace quillery {

namespace {

constexpr std::array<std::string_view, 4> kExternalSchemes = {"mailto:", "http://", "https://", "ftp:"};
// Extensions that are part of this string are read by the viewer itself.
constexpr std::string_view kPageExtensions = ".htm.html.txt";

// For example "a.pdf" in "/tmp/book" gives "/tmp/book/a.pdf"; a folder ending in '/' gets no
// second slash.
std::string Absolute(const std::string& name, const std::string& folder) {
    if (!name.empty() && name.front() == '/') return name;
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

LinkDecision RouteLink(const std::string& url, const std::string& pageFolder) {
    const std::string low = LowerAscii(url);
    for (std::string_view scheme : kExternalSchemes)
        if (low.find(scheme) != std::string::npos) return {LinkRoute::Opener, url};
    const std::string extension = LowerAscii(UpperExtension(url));
    // The extension is looked up inside kPageExtensions, so "PAGE.HTML" lowers to ".html", is
    // found, and stays with the frame viewer.
    if (!extension.empty() && kPageExtensions.find(extension) != std::string_view::npos) return {};
    const std::string file = Absolute(url, pageFolder);
    // A relative name with no folder stays relative, fails the '/' test, and so stays with the
    // frame viewer.
    if (url.empty() || file.front() != '/' || !IsRegularFile(file)) return {};
    return {LinkRoute::Opener, file};
}

}  // namespace quillery
