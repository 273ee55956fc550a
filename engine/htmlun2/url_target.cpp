// Link URL and target.
#include "engine/htmlun2/url_target.h"

#include <utility>

namespace quillery {

// Both strings are taken by value and moved in.
TUrlTarget::TUrlTarget(std::string url, std::string target) : Url(std::move(url)), Target(std::move(target)) {}

void TUrlTarget::Assign(std::optional<std::string> url, std::optional<std::string> target) {
    if (url) Url = std::move(*url);
    if (target) Target = std::move(*target);
}

// Leaves the same state as a default-constructed TUrlTarget.
void TUrlTarget::Clear() {
    Url.clear();
    Target.clear();
}

}  // namespace quillery
