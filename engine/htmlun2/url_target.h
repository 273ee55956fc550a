#pragma once
// TUrlTarget: the URL and target window of a link.  The reader keeps one for
// the open link; hit tests hand a new one to the caller, who owns it.
#include <optional>
#include <string>

namespace quillery {

struct TUrlTarget {
    TUrlTarget() = default;
    TUrlTarget(std::string url, std::string target);

    // Sets each part that is given.  "Given" means present, not non-empty:
    // an empty URL or target that is passed replaces the old one (the reader
    // passes HREF's text even when it is empty), and std::nullopt (a TARGET
    // the tag did not have) leaves that part as it was.
    void Assign(std::optional<std::string> url, std::optional<std::string> target);
    // Empties both.
    void Clear();

    std::string Url;
    std::string Target;
};

}  // namespace quillery
