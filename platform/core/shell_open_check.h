#pragma once
// The checks on a name before it is handed to another program, apart from
// the toolkit so that they can be tested alone.
#include <optional>
#include <string>

namespace quillery::platform {

// A name that may be handed to another program: not empty, no control
// characters (0-31, 127), and no leading '-' that could pass for an option.
bool IsAcceptableLaunchName(const std::string& name);

// What the opener is given for `target`, or nothing when the target is not
// acceptable.  A link of a known scheme (http, https, ftp, mailto, file)
// passes as it is; anything else is a local name, made absolute against
// `currentFolder`.
std::optional<std::string> ShellOpenArgument(const std::string& target, const std::string& currentFolder);

}  // namespace quillery::platform
