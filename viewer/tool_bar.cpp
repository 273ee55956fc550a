/*
 * Builds the tool bar as an FLTK group: a row of buttons at fixed steps from the left, a resizable
 * spacer after them, and a logo viewer pinned to the right edge. Each button gets its built-in
 * pictures first, then the book's own when a file of that name is in the extraction folder and
 * loads as BMP or PNG. Clicks come back through one static callback, which finds the button's
 * index and passes the matching command to the run function.
 */
#include "viewer/tool_bar.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_PNG_Image.H>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "shared/embedded_assets.h"
#include "shared/folder_chain.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

constexpr int kButtonLeft = 8;
constexpr int kButtonStep = 52;
constexpr int kButtonTop = 4;
constexpr const char* kBuiltInLogo = "rhcorner.gif";

// A picture file the book brings: a bitmap as Bindery's editor takes, or a
// PNG; nothing when it is neither.
std::unique_ptr<Fl_Image> BookPicture(const std::string& path) {
    if (!IsRegularFile(path)) return nullptr;
    std::unique_ptr<Fl_Image> image = std::make_unique<Fl_BMP_Image>(path.c_str());
    // fail() is zero only when the file decoded; a file that does not decode as BMP is tried again
    // as PNG.
    if (image->fail() == 0) return image;
    image = std::make_unique<Fl_PNG_Image>(path.c_str());
    if (image->fail() == 0) return image;
    return nullptr;
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    // O_EXCL makes the open fail when the name already exists, so no file is overwritten.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

ToolBar::ToolBar(int x, int y, int width, const ViewerConfig& config, const std::string& extractionFolder,
                 std::function<void(ReaderCommand)> run)
    : Fl_Group(x, y, width, kHeight), run_(std::move(run)) {
    box(FL_UP_BOX);
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        // Button i sits at x + 8 + 52·i, so the third button (i = 2) starts at x + 112.
        buttons_[i] = std::make_unique<platform::TExplorerButton>(x + kButtonLeft + static_cast<int>(i) * kButtonStep,
                                                                  y + kButtonTop);
        platform::TExplorerButton* button = buttons_[i].get();
        button->SetCaption(config.buttonText[i].substr(0, kMaxCaptionLength));
        button->SetNoFocusBitmap(platform::BuiltInButtonPicture(kButtonNames[i], false));
        button->SetBitmap(platform::BuiltInButtonPicture(kButtonNames[i], true));
        // Only a picture that loads replaces the built-in one set just above.
        if (auto picture = BookPicture(extractionFolder + ExtractFileName(config.focusBitmap[i])))
            button->SetBitmap(std::move(picture));
        if (auto picture = BookPicture(extractionFolder + ExtractFileName(config.noFocusBitmap[i])))
            button->SetNoFocusBitmap(std::move(picture));
        button->callback(ButtonClicked, this);
        button->clear_visible_focus();  // the keyboard stays with the page
        if (!config.buttonShown[i]) button->hide();
    }
    const int buttonsEnd = x + kButtonLeft + static_cast<int>(kButtonCount) * kButtonStep;
    // The spacer spans from the end of the last button slot to the logo and, as the resizable
    // child, takes every change of width; a bar too narrow gives it width zero.
    spacer_ = std::make_unique<Fl_Box>(buttonsEnd, y, std::max(0, width - kLogoWidth - buttonsEnd + x), kHeight);
    logo_ = std::make_unique<HtmlViewerWidget>(x + width - kLogoWidth - 1, y + 1, kLogoWidth, kLogoHeight);
    THTMLViewer& logo = logo_->Viewer();
    logo.SetBorder(BorderStyle::Single);
    logo.SetScrollBars(ScrollStyle::NoBars);
    logo.SetNoSelect(true);
    logo.SetHistoryMaxCount(0);
    logo.SetImageCacheCount(0);
    logo.SetViewImages(true);
    // A picture only: the mouse and the keyboard stay with the page.
    logo_->clear_visible_focus();
    logo_->deactivate();
    end();
    resizable(spacer_.get());
}

ToolBar::~ToolBar() = default;

void ToolBar::ButtonClicked(Fl_Widget* button, void* data) {
    auto& self = *static_cast<ToolBar*>(data);
    for (std::size_t i = 0; i < kButtonCount; ++i)
        if (self.buttons_[i].get() == button) self.run_(kButtonCommands[i]);
}

void ToolBar::EnableHistoryButtons(bool back, bool forward) {
    back ? buttons_[0]->activate() : buttons_[0]->deactivate();
    forward ? buttons_[1]->activate() : buttons_[1]->deactivate();
}

void ToolBar::ShowLogo(const std::string& pictureFile) { logo_->Viewer().ShowImageFile(pictureFile); }

std::string PrepareLogoFile(const ViewerConfig& config, const std::string& extractionFolder) {
    std::string name = TrimSpaces(ExtractFileName(config.logoGif));
    if (name.empty()) name = kBuiltInLogo;
    const std::string path = extractionFolder + name;
    // A file the book brings under that name is used as it is. Otherwise the built-in logo's bytes
    // are written under the configured name, so a Logo/Gif of "pics/logo.gif" becomes "logo.gif"
    // in the extraction folder.
    if (IsRegularFile(path)) return path;
    return WriteNewFile(path, FindAsset(kBuiltInLogo)) ? path : std::string();
}

}  // namespace quillery
