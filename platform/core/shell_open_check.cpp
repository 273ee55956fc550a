// The checks on what is handed to another program, on their own so that they
// can be tested without the toolkit.
#include <array>
#include <string_view>

#include "platform/core/shell_open_check.h"

namespace quillery::platform {

namespace {

constexpr std::array<std::string_view, 5> kLinkSchemes = {"http:", "https:", "ftp:", "mailto:", "file:"};

bool IsLink(const std::string& target) {
    for (std::string_view scheme : kLinkSchemes) {
        // With <=, a bare scheme such as "http:" with nothing after it is not a link and is
        // treated as a local name.
        if (target.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            char c = target[i];
            // Only ASCII capitals are folded, so "HTTPS:" matches while other bytes compare as
            // they are.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool IsAcceptableLaunchName(const std::string& name) {
    if (name.empty() || name.front() == '-') return false;
    // Reading each byte as unsigned char lets bytes above 127 pass instead of reading as negative.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<std::string> ShellOpenArgument(const std::string& target, const std::string& currentFolder) {
    if (!IsAcceptableLaunchName(target)) return std::nullopt;
    if (IsLink(target) || target.front() == '/') return target;
    // An empty folder stands for the root, so "a.txt" becomes "/a.txt".
    std::string absolute = currentFolder.empty() ? std::string("/") : currentFolder;
    if (absolute.back() != '/') absolute += '/';
    absolute += target;
    // The joined name is checked again because currentFolder may itself hold control characters or
    // be relative.
    if (!IsAcceptableLaunchName(absolute) || absolute.front() != '/') return std::nullopt;
    return absolute;
}

}  // namespace quillery::platform
