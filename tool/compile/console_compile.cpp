/*
 * Runs a compile without a window. Settings come from the given file or the default settings path,
 * messages go to one stream behind a "bindery:" prefix, and the yes/no question is answered by
 * continueWhenMissing. The exit status is 0 only when CompileBook writes the book; a missing or
 * non-settings file, a refused compile or a std::exception gives 1.
 */
#include "tool/compile/console_compile.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <ostream>

#include "tool/compile/compile_pipeline.h"
#include "tool/settings/myinifiles.h"

namespace quillery {

namespace {

constexpr const char* kNoSettingsFile = "Settings file not found - ";
constexpr const char* kNotSettings = "Not a settings file (it holds no settings section) - ";

std::string OneMessage(std::string text) {
    // Message-box texts break lines with '\r'; they become newlines, and trailing ones are cut so
    // each message ends in exactly one newline.
    std::replace(text.begin(), text.end(), '\r', '\n');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

class ConsoleUi : public CompileUi {
public:
    ConsoleUi(std::ostream& out, bool answer) : out_(out), answer_(answer) {}
    void ShowError(const std::string& text) override { out_ << "bindery: error: " << OneMessage(text) << '\n'; }
    void ShowInformation(const std::string& text) override { out_ << "bindery: " << OneMessage(text) << '\n'; }
    bool AskYesNo(const std::string& text) override {
        out_ << "bindery: " << OneMessage(text) << " " << (answer_ ? "Yes (--yes)" : "No (give --yes to go on)")
             << '\n';
        return answer_;
    }
    // There is no cursor to change in a terminal.
    void SetBusy(bool) override {}

private:
    std::ostream& out_;
    bool answer_;
};

// Reads the settings without writing the file back: the file is saved only
// after a compile that wrote the book, and only when it was a settings file
// to begin with.
bool ReadSettingsFile(const std::string& path, ToolSettings& settings, std::ostream& messages) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        messages << "bindery: error: " << kNoSettingsFile << path << '\n';
        return false;
    }
    MyIniFile ini;
    ini.IniOpen(path);
    // A file without a settings section is refused before ReadSettings runs.
    if (!HoldsSettings(ini)) {
        messages << "bindery: error: " << kNotSettings << path << '\n';
        return false;
    }
    ReadSettings(ini, settings);
    return true;
}

}  // namespace

int RunConsoleCompile(const ConsoleCompileOptions& options, std::ostream& messages) {
    try {
        CompilePaths paths = DefaultCompilePaths();
        if (!options.settingsFile.empty()) paths.toolIniPath = options.settingsFile;
        ToolSettings settings;
        // An empty options.settingsFile keeps the default path; either way the file must already
        // exist.
        if (!ReadSettingsFile(paths.toolIniPath, settings, messages)) return 1;
        FileList list;
        ConsoleUi ui(messages, options.continueWhenMissing);
        // No drop exists here, so the list starts empty and only the source folder fills it.
        return CompileBook(settings, list, {}, paths, ui) ? 0 : 1;
    } catch (const std::exception& error) {
        messages << "bindery: error: " << OneMessage(error.what()) << '\n';
        return 1;
    }
}

}  // namespace quillery
