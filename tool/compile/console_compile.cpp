#include "tool/compile/console_compile.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include "tool/compile/compile_pipeline.h"

namespace quillery {

namespace {

std::string OneMessage(std::string text) {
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
    void SetBusy(bool) override {}

private:
    std::ostream& out_;
    bool answer_;
};

}  // namespace

int RunConsoleCompile(const ConsoleCompileOptions& options, std::ostream& messages) {
    try {
        CompilePaths paths = DefaultCompilePaths();
        if (!options.settingsFile.empty()) paths.toolIniPath = options.settingsFile;
        ToolSettings settings;
        LoadSettings(paths.toolIniPath, settings);
        FileList list;
        ConsoleUi ui(messages, options.continueWhenMissing);
        return CompileBook(settings, list, {}, paths, ui) ? 0 : 1;
    } catch (const std::exception& error) {
        messages << "bindery: error: " << OneMessage(error.what()) << '\n';
        return 1;
    }
}

}  // namespace quillery
