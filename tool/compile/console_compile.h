#pragma once
// The compile from a terminal or a build script: no window; messages go to
// standard error and the missing-files question gets a fixed answer.
#include <iosfwd>
#include <string>

namespace quillery {

struct ConsoleCompileOptions {
    std::string settingsFile;   // empty: QUILLERY.INI in the program folder
    bool continueWhenMissing = false;  // --yes
};

// Runs the compile on the settings file; the exit status is 0 only when the
// e-book was written.  A missing file, or one that holds no settings section,
// is refused; the file is written (the settings saved) only after a compile
// that wrote the book.
int RunConsoleCompile(const ConsoleCompileOptions& options, std::ostream& messages);

}  // namespace quillery
