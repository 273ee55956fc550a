#include "viewer/myhtmlv1.h"

#include "platform/core/text_encoding.h"
#include "platform/core/time_source.h"
#include "platform/fltk/timer_fltk.h"

namespace quillery {

namespace {

constexpr int kDesignWidth = 772;
constexpr int kDesignHeight = 546;
// The engine's animation period: frame delays shorter than this are stretched.
constexpr int kAnimationPeriod = 50;

}  // namespace

std::string FindStartPage(const std::vector<std::string>& files, const std::string& first) {
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (it->find(first) != std::string::npos) return *it;
    return std::string();
}

TForm1::TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles, const std::string& openFile)
    : Fl_Double_Window(kDesignWidth, kDesignHeight), caption_(platform::Latin1ToUtf8(config.caption)) {
    label(caption_.c_str());
    xclass("leafview");
    if (!openFile.empty()) picture_ = LoadPictureFile(openFile);
    if (picture_.Empty()) ListBook(config, extractedFiles);
    else ShowPicture();
    end();
}

TForm1::~TForm1() = default;

void TForm1::ListBook(const ViewerConfig& config, const std::vector<std::string>& extractedFiles) {
    contents_ = std::make_unique<Fl_Hold_Browser>(0, 0, kDesignWidth, kDesignHeight);
    const std::string start = FindStartPage(extractedFiles, config.firstPage);
    contents_->add(platform::Latin1ToUtf8("@bStart page: " + (start.empty() ? config.firstPage + " (not found)" : start)).c_str());
    for (const std::string& file : extractedFiles) contents_->add(platform::Latin1ToUtf8("@." + file).c_str());
    resizable(contents_.get());
}

void TForm1::ShowPicture() {
    pictureBox_ = std::make_unique<platform::TPictureBox>(0, 0, kDesignWidth, kDesignHeight);
    pictureBox_->SetPicture(&picture_.Current());
    resizable(pictureBox_.get());
    if (picture_.animation && picture_.animation->IsAnimated()) {
        picture_.animation->SetAnimate(true, platform::MillisecondClock());
        animationTimer_ = platform::MakeFltkTimer();
        animationTimer_->SetAction([this] { AnimationTick(); });
        animationTimer_->SetInterval(kAnimationPeriod);
        animationTimer_->SetEnabled(true);
    }
}

void TForm1::AnimationTick() {
    if (picture_.animation->AnimationStep(platform::MillisecondClock())) pictureBox_->redraw();
    if (!picture_.animation->Animate()) animationTimer_->SetEnabled(false);
}

}  // namespace quillery
