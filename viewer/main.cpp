// Leafview: the viewer every e-book starts as.  It extracts the archive
// appended to its own executable into a private folder, shows the book, and
// removes everything it extracted when it ends: by its window closing, or by
// SIGTERM, SIGINT or SIGHUP.
#include <FL/Fl.H>

#include <exception>
#include <iostream>

#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "shared/ebook_layout.h"
#include "shared/profile_reader.h"
#include "shared/viewer_config.h"
#include "shared/wmiscio.h"
#include "viewer/myhtmlv1.h"
#include "viewer/sfx/exit_signals.h"
#include "viewer/sfx/extracted_book.h"

namespace {

constexpr const char* kApplicationTitle = "Quillery";

// Extraction reports through plain message boxes with no icon.
class MessageBoxArchiveMessages : public quillery::ArchiveMessages {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        quillery::platform::ShowMessageBox(text, caption);
    }
};

int RunViewer(int argc, char** argv) {
    using namespace quillery;
    MessageBoxArchiveMessages messages;
    ExtractedBook book("/proc/self/exe", GetTempFolder(), messages, ExitRequestedFlag());
    if (*ExitRequestedFlag()) return 0;
    const ViewerConfig config =
        ReadViewerConfig(ProfileReader(book.Folder().Path() + std::string(kViewerConfigName)));
    TForm1 form(config, book.Files());
    form.show(argc > 0 ? 1 : 0, argv);
    platform::CloseAllWindowsWhenReadable(ExitSignalFd());
    if (*ExitRequestedFlag()) platform::CloseAllWindows();
    platform::RunEventLoop(kApplicationTitle);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    quillery::InstallExitSignalHandlers();
    try {
        return RunViewer(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "leafview: " << error.what() << '\n';
        quillery::platform::ShowMessageBox(error.what(), kApplicationTitle,
                                           quillery::platform::MessageIcon::Error);
        return 1;
    }
}
