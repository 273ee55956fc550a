#pragma once
// Handing a folder, file or link to the desktop ("open" in the file manager
// or the browser), and starting a program beside this one.  Programs are
// started directly with an argument vector, never through a shell.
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

// Starts xdg-open on `target` without waiting for it.  False when the target
// was refused or the opener could not be started.
bool ShellOpen(const std::string& target);

// Starts the program at the absolute path `program`, with no arguments,
// without waiting for it.  False when the path is refused (relative, or not
// acceptable) or the program could not be started.
bool StartProgram(const std::string& program);

}  // namespace quillery::platform
