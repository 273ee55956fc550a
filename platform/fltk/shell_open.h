#pragma once
// Handing a folder, file or link to the desktop ("open" in the file manager
// or the browser), and starting a program beside this one.  Programs are
// started directly with an argument vector, never through a shell.
#include <string>

#include "platform/core/shell_open_check.h"

namespace quillery::platform {

// Starts xdg-open on `target` without waiting for it.  False when the target
// was refused or the opener could not be started.
bool ShellOpen(const std::string& target);

// Starts the program at the absolute path `program`, with no arguments,
// without waiting for it.  False when the path is refused (relative, or not
// acceptable) or the program could not be started.
bool StartProgram(const std::string& program);

}  // namespace quillery::platform
