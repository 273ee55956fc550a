#include "viewer/myhtmlv1.h"

#include "platform/text_encoding.h"

namespace quillery {

namespace {
constexpr int kDesignWidth = 772;
constexpr int kDesignHeight = 546;
}  // namespace

std::string FindStartPage(const std::vector<std::string>& files, const std::string& first) {
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (it->find(first) != std::string::npos) return *it;
    return std::string();
}

TForm1::TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles)
    : Fl_Double_Window(kDesignWidth, kDesignHeight),
      caption_(platform::Latin1ToUtf8(config.caption)),
      contents_(0, 0, kDesignWidth, kDesignHeight) {
    label(caption_.c_str());
    xclass("leafview");
    const std::string start = FindStartPage(extractedFiles, config.firstPage);
    contents_.add(platform::Latin1ToUtf8("@bStart page: " + (start.empty() ? config.firstPage + " (not found)" : start)).c_str());
    for (const std::string& file : extractedFiles) contents_.add(platform::Latin1ToUtf8("@." + file).c_str());
    end();
    resizable(contents_);
}

}  // namespace quillery
