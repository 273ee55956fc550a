// Bindery, the authoring tool: its window by default, or the compile alone
// from a terminal or a build script with --compile.
#include <cstring>
#include <iostream>
#include <string>

#include "tool/bindery_app.h"
#include "tool/compile/console_compile.h"

namespace {

// Printed after the program name by --version.
constexpr const char* kVersion = "0.1.0";

void PrintUsage(std::ostream& out) {
    out << "Usage: bindery                         open the authoring window\n"
           "       bindery --compile [SETTINGS] [--yes]\n"
           "                                      compile the e-book a settings file describes\n"
           "                                      (default: QUILLERY.INI in ~/.config/quillery)\n"
           "       bindery --help | --version\n"
           "\n"
           "With --compile, messages go to standard error; when listed files are missing the\n"
           "compile stops unless --yes is given.  The exit status is 0 only when the e-book\n"
           "was written.  The settings file must exist and hold Bindery's settings; it is\n"
           "saved again only after a compile that wrote the e-book.\n";
}

// Parses the --compile form; false when the arguments are wrong.
bool ParseCompile(int argc, char** argv, quillery::ConsoleCompileOptions& options) {
    // Starts at 2 because argv[1] is the --compile switch itself. --yes may appear any number of
    // times, but only one settings path is taken. A second path, an empty argument or any other
    // dash option makes the form invalid.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--yes") options.continueWhenMissing = true;
        else if (!arg.empty() && arg[0] != '-' && options.settingsFile.empty()) options.settingsFile = arg;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument picks the mode; with no arguments it is empty, and the window opens.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--version") {
        std::cout << "bindery (Quillery) " << kVersion << '\n';
        return 0;
    }
    if (first == "--help" || first == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    if (first == "--compile") {
        quillery::ConsoleCompileOptions options;
        if (!ParseCompile(argc, argv, options)) {
            PrintUsage(std::cerr);
            // Exit status 2 marks a usage error, kept apart from the status the compile returns.
            return 2;
        }
        return quillery::RunConsoleCompile(options, std::cerr);
    }
    // Any other dash option is refused, while a first argument without a dash goes on with the
    // rest to the window code.
    if (!first.empty() && first[0] == '-') {
        PrintUsage(std::cerr);
        return 2;
    }
    return quillery::RunBinderyWindows(argc, argv);
}
