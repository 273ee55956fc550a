/*
 * Holds one document with its name list and page info, loads it from a file or memory, lays it out
 * for a view width, and paints and hit-tests it in view coordinates. Every load begins with Clear,
 * which resets the document, the sizes and the position and reapplies the look, so Layout must
 * follow a load before DocumentWidth, DocumentHeight or painting mean anything. The nested Host
 * forwards the document's requests to the client but expands image names against currentFile_,
 * which LoadFile sets before reading and LoadHtml empties.
 */
#include "controls/viewer_core.h"

#include <algorithm>

#include "engine/htmlun2/link_names.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

// Gives "" when there is no dot or the last dot is in a folder name: "a.d/readme" has none,
// "page.HTM" gives "htm".
std::string LowerExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return LowerAscii(path.substr(dot + 1));
}

// Keeps the trailing slash so the folder can be prefixed directly; "" for a bare file name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

bool IsPageFile(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == "htm" || extension == "html" || extension == "txt";
}

// Names are taken relative to the current page's folder; absolute ones stay.
std::string ViewerCore::Host::ExpandImageName(const std::string& name) {
    const std::string file = HtmlToDosName(TrimBlanks(name));
    // A name starting with '/' is kept; others get the current page's folder, so "pic.gif" on
    // "book/ch1.htm" becomes "book/pic.gif", and with no current file nothing is added.
    return !file.empty() && file.front() == '/' ? file : FolderOf(core_.currentFile_) + file;
}

// host_ is declared before document_, so it is built before the document that is given it.
ViewerCore::ViewerCore(DocumentHost& client) : host_(*this, client), document_(host_) {}

void ViewerCore::Clear() {
    document_.Clear();
    names_.Clear();
    pageInfo_ = ReadResult{};
    documentWidth_ = 0;
    documentHeight_ = 0;
    // The position goes back to the top, so a new page does not open at the old scroll point.
    document_.SetYOffset(0);
    ApplyLook();
}

void ViewerCore::ApplyLook() {
    document_.ApplyDefaults(look_.fontName, look_.preFontName, look_.background, look_.link, look_.text,
                            look_.fontSize);
}

void ViewerCore::LoadFile(const std::string& fileName) {
    // Only a .txt extension, in any case, reads as text; every other name is read as a page.
    LoadFile(fileName, LowerExtension(fileName) == "txt" ? FileKind::Text : FileKind::Page);
}

void ViewerCore::LoadFile(const std::string& fileName, FileKind kind, const ReadHandlers& handlers) {
    Clear();
    // Set before reading, so image names met during the read expand against this file's folder.
    currentFile_ = fileName;
    switch (kind) {
    case FileKind::Page:
        pageInfo_ = ReadHtmlFile(document_, names_, fileName, handlers);
        break;
    case FileKind::Text:
        ReadTextFile(document_, names_, fileName);
        break;
    case FileKind::Picture:
        // A picture is a page of one image, named relative to its own folder.
        const std::size_t slash = fileName.rfind('/');
        // The tag holds only the base name, which Host expands back against currentFile_.
        ReadHtmlBuffer(document_, names_,
                       "<img src=\"" + (slash == std::string::npos ? fileName : fileName.substr(slash + 1)) + "\">",
                       handlers);
        break;
    }
}

void ViewerCore::LoadHtml(std::string_view bytes, const ReadHandlers& handlers) {
    Clear();
    currentFile_.clear();
    pageInfo_ = ReadHtmlBuffer(document_, names_, bytes, handlers);
}

// The width the document is laid out in: the view less both side margins.
int ViewerCore::LayoutWidth(int viewWidth) const { return std::max(1, viewWidth - 2 * look_.marginWidth); }

void ViewerCore::Layout(platform::TextMeasurer& measurer, int viewWidth) {
    int maxWidth = 0;
    int cursor = 0;
    // Laid out in the view width less both margins; the sizes add the margins back, so width 600
    // with marginWidth 10 lays out in 580.
    const int height = document_.LayoutDocument(measurer, 0, LayoutWidth(viewWidth), maxWidth, cursor);
    documentWidth_ = maxWidth + 2 * look_.marginWidth;
    documentHeight_ = height + 2 * look_.marginHeight;
}

// Negative positions become 0.
void ViewerCore::SetPosition(int y) { document_.SetYOffset(std::max(0, y)); }

// Everything is drawn inside the band: however large a picture or rule,
// no canvas works on more than the band shows.
void ViewerCore::Paint(platform::Canvas& canvas, const platform::Rect& clip, int viewWidth, int scrollX) {
    // The band is the clip from the first fill to PopClip; the document gets a width widened and a
    // left edge moved by scrollX, which shifts it sideways without a new layout.
    canvas.PushClip(clip);
    canvas.FillRect(clip, document_.Background);
    PaintBackgroundPicture(canvas, clip, scrollX);
    // The document scrolls itself by its YOffset (the position).
    document_.PaintDocument(canvas, clip, LayoutWidth(viewWidth) + scrollX, look_.marginWidth - scrollX,
                            look_.marginHeight);
    canvas.PopClip();
}

// Tiles start at the document's top-left corner and scroll with it.
void ViewerCore::PaintBackgroundPicture(platform::Canvas& canvas, const platform::Rect& clip, int scrollX) {
    const platform::RgbaImage* picture = document_.BackgroundImage();
    if (picture == nullptr || picture->Empty()) return;
    // The double modulo keeps the remainder non-negative, so firstY is the tile edge at or above
    // clip.y: height 32, clip.y 10 and position 50 give 10 - 28 = -18.
    const int firstY = clip.y - ((clip.y + Position()) % picture->height + picture->height) % picture->height;
    const int firstX = clip.x - ((clip.x + scrollX) % picture->width + picture->width) % picture->width;
    for (int y = firstY; y < clip.Bottom(); y += picture->height) {
        for (int x = firstX; x < clip.Right(); x += picture->width) {
            canvas.DrawImage(*picture, platform::Rect{x, y, picture->width, picture->height});
        }
    }
}

bool ViewerCore::UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
                       std::unique_ptr<TUrlTarget>& url) {
    // View coordinates become document ones by taking off the margins and adding the scroll
    // position.
    return document_.UrlAt(measurer, x - look_.marginWidth, y + Position() - look_.marginHeight,
                           control, url);
}

std::string ViewerCore::Text(platform::TextMeasurer& measurer, int viewWidth, TextForm form) {
    // The text is laid out with LayoutWidth, the same width Layout uses for this view width.
    return DocumentText(document_, measurer, LayoutWidth(viewWidth), form);
}

void ViewerCore::WriteText(platform::TextMeasurer& measurer, int viewWidth, TextForm form, std::ostream& out) {
    WriteDocumentText(document_, measurer, LayoutWidth(viewWidth), form, out);
}

}  // namespace quillery
