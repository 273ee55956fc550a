// Leafview: the viewer every e-book starts as.  It extracts the archive
// appended to its own executable into a private folder, shows the book, and
// removes everything it extracted when it ends: by its window closing, by
// SIGTERM, SIGINT or SIGHUP (message boxes open or not), or by losing its
// display.  It checks that the display opens before it extracts anything.
// A file named on the command line is shown instead of the book's start
// page; --render writes a picture or a page as PNG and --dump-text prints a
// page's text, with no window at all; --print prints a page to PostScript.
// One viewer runs per user: started while another runs, it hands that one
// its file (hand_over.h) before it extracts anything, and ends.
#include <FL/Fl.H>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image_cache/picture_file.h"
#include "platform/core/codecs/png_writer.h"
#include "platform/fltk/event_loop.h"
#include "platform/fltk/message_box.h"
#include "shared/ebook_layout.h"
#include "shared/profile_reader.h"
#include "shared/viewer_config.h"
#include "shared/wmiscio.h"
#include "platform/core/font_config_loader.h"
#include "platform/core/hand_over_message.h"
#include "platform/core/instance_socket.h"
#include "viewer/display_guard.h"
#include "viewer/hand_over.h"
#include "viewer/password_prompt.h"
#include "viewer/myhtmlv1.h"
#include "viewer/page_render.h"
#include "controls/viewer_core.h"
#include "viewer/sfx/exit_signals.h"
#include "viewer/sfx/extracted_book.h"

namespace {

constexpr const char* kApplicationTitle = "Quillery";
constexpr const char* kVersion = "0.1.0";

// Extraction reports through plain message boxes with no icon.  The book is
// extracted while the display is still being set up, so its messages are
// held and shown, in order, once the display is ready.
class HeldArchiveMessages : public quillery::ArchiveMessages {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        held_.emplace_back(text, caption);
    }
    void ShowAll() {
        for (const auto& [text, caption] : held_) quillery::platform::ShowMessageBox(text, caption);
        held_.clear();
    }

private:
    std::vector<std::pair<std::string, std::string>> held_;
};

void PrintUsage(std::ostream& out) {
    out << "Usage: leafview [--] [FILE]            show the e-book (or FILE instead of its start page);\n"
           "                                      after \"--\" a FILE may start with \"-\"\n"
           "       leafview --render IMAGE OUT.png [--frame N]\n"
           "                                      write IMAGE as PNG; for an animated GIF, as it\n"
           "                                      shows at animation step N (default 1)\n"
           "       leafview --render PAGE OUT.png [--width N] [--height N]\n"
           "                                      lay PAGE (.htm, .html, .txt) out N pixels wide\n"
           "                                      (default 800) and write it, as tall as it is, as PNG;\n"
           "                                      a frame set as a window of that width and height\n"
           "                                      (default 600) shows it\n"
           "       leafview --dump-text PAGE [--width N] [--height N]\n"
           "                                      print the text Select All and Copy would give; for\n"
           "                                      a frame set, each frame's under a line naming it\n"
           "       leafview --print PAGE OUT.ps [--from N] [--to M]\n"
           "                                      print pages N to M (default all) of PAGE to a\n"
           "                                      PostScript file, A4, with no dialog\n"
           "       leafview --help | --version\n";
}

// The file names and options after the command word; false on anything
// it does not know.
struct RenderArguments {
    std::string input;
    std::string output;
    int frame = 1;
    int width = 800;
    int height = 600;
    int from = 1;
    int to = 9999;
};

bool ParseRenderArguments(int argc, char** argv, RenderArguments& args) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frame" && i + 1 < argc) {
            args.frame = std::atoi(argv[++i]);
        } else if (arg == "--width" && i + 1 < argc) {
            args.width = std::atoi(argv[++i]);
        } else if (arg == "--height" && i + 1 < argc) {
            args.height = std::atoi(argv[++i]);
        } else if (arg == "--from" && i + 1 < argc) {
            args.from = std::atoi(argv[++i]);
        } else if (arg == "--to" && i + 1 < argc) {
            args.to = std::atoi(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && args.input.empty()) {
            args.input = arg;
        } else if (!arg.empty() && arg[0] != '-' && args.output.empty()) {
            args.output = arg;
        } else {
            return false;
        }
    }
    return args.frame >= 1 && args.from >= 1 && args.to >= args.from && args.width >= 1 && args.width <= 32768 &&
           args.height >= 1 && args.height <= 32768 && !args.input.empty();
}

// Ends a command-line run once its output is out, leaving the page read to
// the process's end (see HeadlessPage).
[[noreturn]] void EndRun(int status) {
    std::cout.flush();
    std::exit(status);
}

int RunDumpText(int argc, char** argv) {
    RenderArguments args;
    if (!ParseRenderArguments(argc, argv, args) || !args.output.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (quillery::viewer::IsFrameSetPage(args.input)) {
        std::cout << quillery::viewer::FrameSetText(args.input, args.width, args.height);
        EndRun(0);
    }
    auto headless = std::make_unique<quillery::viewer::HeadlessPage>();
    quillery::viewer::WritePageText(*headless, args.input, args.width, std::cout);
    EndRun(0);
}

int RunPrint(int argc, char** argv) {
    RenderArguments args;
    if (!ParseRenderArguments(argc, argv, args) || args.output.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    auto headless = std::make_unique<quillery::viewer::HeadlessPage>();
    EndRun(quillery::viewer::PrintPageToFile(*headless, args.input, args.output, args.from, args.to) ? 0 : 1);
}

int RunRender(int argc, char** argv) {
    RenderArguments args;
    if (!ParseRenderArguments(argc, argv, args) || args.output.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string& input = args.input;
    const std::string& output = args.output;
    const int frame = args.frame;
    if (quillery::IsPageFile(input) && quillery::viewer::IsFrameSetPage(input))
        EndRun(quillery::viewer::RenderFrameSet(input, output, args.width, args.height) ? 0 : 1);
    if (quillery::IsPageFile(input)) {
        auto headless = std::make_unique<quillery::viewer::HeadlessPage>();
        EndRun(quillery::viewer::RenderPage(*headless, input, output, args.width) ? 0 : 1);
    }
    const auto picture = quillery::RenderPictureFrame(input, frame);
    if (!picture) {
        std::cerr << "leafview: " << input << " is not a picture this viewer can show\n";
        return 1;
    }
    if (!quillery::platform::WritePngFile(*picture, output)) {
        std::cerr << "leafview: cannot write " << output << '\n';
        return 1;
    }
    return 0;
}

// How long a second viewer waits for the running one to show its file.
constexpr int kHandOverAnswerMs = 10000;

// Before anything is extracted or any window made: when a viewer of this
// user runs already, hand it the file named on the command line (made
// absolute) and end; true then.  Otherwise `listener` is this viewer's.
bool HandedOverToRunningViewer(const std::string& openFile,
                               std::unique_ptr<quillery::platform::InstanceListener>& listener) {
    using namespace quillery;
    const platform::SocketFolder folder =
        platform::InstanceSocketFolder(std::getenv("XDG_RUNTIME_DIR"), GetTempFolder(), ::geteuid());
    if (folder.path.empty()) return false;
    platform::InstanceCheck check = platform::CheckForRunningViewer(folder.path, folder.fallback);
    listener = std::move(check.listener);
    if (!check.runningViewer) return false;
    if (!openFile.empty()) {
        if (const auto message = platform::EncodeHandOver(openFile))
            platform::SendHandOver(check.runningViewer.get(), *message, kHandOverAnswerMs);
    }
    return true;
}

int RunViewer(const std::string& openFile, std::unique_ptr<quillery::platform::InstanceListener> listener) {
    using namespace quillery;
    // The display opens first: without one nothing is extracted.  Its
    // set-up, the fonts' configuration and the extraction then run side by
    // side.
    DisplayStart display;
    HeldArchiveMessages messages;
    ExtractedBook book = [&messages] {
        // Loaded beside the extraction, and waited for with it.
        const platform::FontConfigLoader fontConfig;
        return ExtractedBook("/proc/self/exe", GetTempFolder(), messages, ExitRequestedFlag());
    }();
    display.Wait();
    // Watched from before the first message box can open: a termination
    // signal closes every window, boxes included, whenever it comes.
    platform::CloseAllWindowsWhenReadable(ExitSignalFd());
    HandOverReceiver receiver(std::move(listener));
    if (*ExitRequestedFlag()) return 0;
    messages.ShowAll();
    const ViewerConfig config =
        ReadViewerConfig(ProfileReader(book.Folder().Path() + std::string(kViewerConfigName)));
    if (config.PasswordRequired() && !AskPassword(config.password)) {
        if (*ExitRequestedFlag()) return 0;
        platform::ShowMessageBox("Invalid Password.\r", "Error", platform::MessageIcon::Error);
        return 1;
    }
    TForm1 form(config, book.Files(), book.Folder().Path(), openFile);
    receiver.SetHandler([&form](const std::string& file) { form.HandOver(file); });
    form.show();
    platform::RunEventLoop(kApplicationTitle);
    receiver.SetHandler(nullptr);
    return 0;
}

// The file a reading run shows: the first argument, or the one after "--".
// Any other argument that starts with '-' is an option this program does
// not know: nullopt then.  Arguments after the file are not used.
std::optional<std::string> ReadingFile(int argc, char** argv) {
    bool options = true;
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && !arg.empty() && arg[0] == '-') {
            return std::nullopt;
        } else if (!file) {
            file = arg;
        }
    }
    return file.value_or(std::string());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--version") {
        std::cout << "leafview (Quillery) " << kVersion << '\n';
        return 0;
    }
    if (first == "--help") {
        PrintUsage(std::cout);
        return 0;
    }
    try {
        if (first == "--render") return RunRender(argc, argv);
        if (first == "--dump-text") return RunDumpText(argc, argv);
        if (first == "--print") return RunPrint(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "leafview: " << error.what() << '\n';
        return 1;
    }
    const std::optional<std::string> file = ReadingFile(argc, argv);
    if (!file) {
        PrintUsage(std::cerr);
        return 2;
    }
    quillery::InstallExitSignalHandlers();
    try {
        const std::string openFile =
            file->empty() ? *file : quillery::platform::AbsoluteName(*file, quillery::GetCurrentFolder());
        std::unique_ptr<quillery::platform::InstanceListener> listener;
        if (HandedOverToRunningViewer(openFile, listener)) return 0;
        return RunViewer(openFile, std::move(listener));
    } catch (const std::exception& error) {
        std::cerr << "leafview: " << error.what() << '\n';
        quillery::platform::ShowMessageBox(error.what(), kApplicationTitle, quillery::platform::MessageIcon::Error);
        return 1;
    }
}
