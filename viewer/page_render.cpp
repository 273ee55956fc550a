#include "viewer/page_render.h"

#include <algorithm>
#include <iostream>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/text_dump.h"
#include "engine/htmlun2/link_names.h"
#include "engine/readhtml/readhtml.h"
#include "platform/core/canvas_offscreen.h"

namespace quillery::viewer {
namespace {

// The viewer's defaults for a page it shows.
constexpr platform::Color kDefaultBackground = 0xC0C0C0;  // the button face
constexpr platform::Color kDefaultText = 0x000000;
constexpr platform::Color kDefaultLink = 0x0000FF;
constexpr int kMarginWidth = 10;
constexpr int kMarginHeight = 5;

std::string LowerExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Reads the page into the root; image names are taken relative to the
// page's folder (absolute ones stay).
void ReadPage(TSectionList& root, const std::string& page) {
    root.ApplyDefaults("Times New Roman", "Courier New", kDefaultBackground, kDefaultLink, kDefaultText, 12);
    const std::string folder = FolderOf(page);
    root.ExpandImageName = [folder](const std::string& name) {
        const std::string file = HtmlToDosName(TrimBlanks(name));
        return !file.empty() && file.front() == '/' ? file : folder + file;
    };
    TNameList names;
    if (LowerExtension(page) == "txt") {
        ReadTextFile(root, names, page);
    } else {
        ReadHtmlFile(root, names, page);
    }
}

void PaintBackgroundPicture(TSectionList& root, platform::Canvas& canvas, int width, int height) {
    const platform::RgbaImage* picture = root.BackgroundImage();
    if (picture == nullptr || picture->Empty()) return;
    for (int y = 0; y < height; y += picture->height) {
        for (int x = 0; x < width; x += picture->width) {
            canvas.DrawImage(*picture, platform::Rect{x, y, picture->width, picture->height});
        }
    }
}

}  // namespace

bool IsPageFile(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == "htm" || extension == "html" || extension == "txt";
}

bool RenderPage(const std::string& page, const std::string& output, int width) {
    TSectionList root;
    ReadPage(root, page);
    platform::OffscreenCanvas measuring(1, 1, root.Background, platform::TextRendering::RealFonts);
    const int layoutWidth = std::max(1, width - 2 * kMarginWidth);
    int maxWidth = 0;
    int cursor = 0;
    const int height = root.LayoutDocument(measuring.Measurer(), 0, layoutWidth, maxWidth, cursor);
    const int pictureWidth = std::max(width, maxWidth + 2 * kMarginWidth);
    const int pictureHeight = std::max(1, height + 2 * kMarginHeight);
    if (!platform::ImageSizeAllowed(pictureWidth, pictureHeight)) {
        std::cerr << "leafview: " << page << " lays out " << pictureWidth << " x " << pictureHeight
                  << " pixels, too large for one picture\n";
        return false;
    }
    // The canvas's fonts measure as the layout's did: no second layout.
    platform::OffscreenCanvas canvas(pictureWidth, pictureHeight, root.Background, platform::TextRendering::RealFonts);
    PaintBackgroundPicture(root, canvas, pictureWidth, pictureHeight);
    root.PaintDocument(canvas, platform::Rect{0, 0, pictureWidth, pictureHeight}, layoutWidth, kMarginWidth,
                       kMarginHeight);
    if (!canvas.SavePng(output)) {
        std::cerr << "leafview: cannot write " << output << '\n';
        return false;
    }
    return true;
}

std::string PageText(const std::string& page, int width) {
    TSectionList root;
    ReadPage(root, page);
    platform::OffscreenCanvas measuring(1, 1, root.Background, platform::TextRendering::RealFonts);
    return DocumentText(root, measuring.Measurer(), std::max(1, width - 2 * kMarginWidth), TextForm::Terminal);
}

}  // namespace quillery::viewer
