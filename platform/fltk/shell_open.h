#pragma once
// Handing a folder, file or link to the desktop ("open" in the file manager
// or the browser), and starting a program beside this one.  Programs are
// started directly with an argument vector, never through a shell.
#include <string>
#include <vector>

#include "platform/core/shell_open_check.h"

namespace quillery::platform {

// Starts xdg-open on `target` without waiting for it.  False when the target
// was refused or the opener could not be started.
bool ShellOpen(const std::string& target);

// Starts `arguments` (a program found on the path, then its arguments)
// without waiting for it, e.g. {"xdg-open", "mailto:someone@example.org"}.
// False when an argument is refused or the program could not be started.
bool ShellOpenArguments(const std::vector<std::string>& arguments);

// Starts the program at the absolute path `program`, with no arguments,
// without waiting for it.  False when the path is refused (relative, or not
// acceptable) or the program could not be started.
bool StartProgram(const std::string& program);

}  // namespace quillery::platform
