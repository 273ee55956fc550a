// THTMLViewer's mouse: the pointer shape and what it covers, drag and word
// selection, auto-scroll steps, right clicks, and following a clicked link.
#include <algorithm>
#include <cctype>

#include "controls/html_viewer.h"
#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlun2/link_names.h"

namespace quillery {
namespace {

constexpr int kAutoScrollStep = 16;        // the vertical bar's small change
constexpr int kAutoScrollFastFactor = 8;   // once the pointer is well outside
constexpr int kAutoScrollFastDistance = 15;

// A link whose name starts with a scheme of its own ("http:"), which no
// local file answers.  One letter before ':' is a drive.
bool HasScheme(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Letters and digits of Latin-1: what a double-click selects a run of.
bool IsWordCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || (c >= 248 && c <= 255);
}

// The positions [first, last) of the section of `cell` holding `index`;
// unchanged when there is no such section.
void SectionBounds(const TCell* cell, int index, int& first, int& last) {
    if (cell == nullptr) return;
    for (const auto& section : *cell) {
        if (index >= section->FirstCursor && index < section->FirstCursor + section->CursorCount) {
            first = section->FirstCursor;
            last = section->FirstCursor + section->CursorCount;
            return;
        }
    }
}

}  // namespace

bool THTMLViewer::LinkAt(int x, int y, std::string& url, std::string& target) {
    if (busy_) return false;
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> link;
    if (!core_.Document().UrlAt(measurer_, x, DocumentY(y), control, link)) return false;
    if (link) {
        url = link->Url;
        target = link->Target;
    }
    return true;
}

// While a document is read or taken down the pointer is not asked about
// it: freeing a page's form widgets makes the toolkit tell the panel where
// the pointer is, in the middle of freeing the page.
void THTMLViewer::MouseDown(MouseButton button, int x, int y) {
    if (busy_) return;
    if (OnMouseDown) OnMouseDown(button, x, y);
    linkClicked_ = false;
    if (button != MouseButton::Left) return;
    clickArmed_ = true;
    leftDown_ = true;
    CaretPlace place;
    selectionAnchor_ = core_.Document().CursorAt(measurer_, x, DocumentY(y), place);
    if (selectionAnchor_ < 0) return;
    TSectionList& document = core_.Document();
    const bool hadSelection = document.SelStart != document.SelEnd;
    document.SelStart = selectionAnchor_;
    document.SelEnd = selectionAnchor_;
    caret_ = selectionAnchor_;
    if (hadSelection) Invalidate();
}

void THTMLViewer::MouseMove(int x, int y, bool leftHeld) {
    if (busy_) return;
    if (OnMouseMove) OnMouseMove(x, y);
    HoverAt(x, y);
    if (!leftHeld) return;
    if (!autoScrolling_ && (y <= 0 || y > height_)) autoScrolling_ = true;
    if (!noSelect_) ExtendSelection(x, y);
}

// The pointer's shape, OnImageOver, and OnHotSpotCovered when the link
// under the pointer changed.
void THTMLViewer::HoverAt(int x, int y) {
    std::string url;
    std::string target;
    TImageObj* image = nullptr;
    int imageX = 0;
    int imageY = 0;
    if (LinkAt(x, y, url, target)) {
        cursor_ = ViewerCursor::Hand;
    } else if ((OnImageClick || OnImageOver) &&
               core_.Document().ObjectAt(x, DocumentY(y), image, imageX, imageY)) {
        cursor_ = ViewerCursor::Arrow;
        if (OnImageOver) OnImageOver(*image, imageX, imageY);
    } else {
        CaretPlace place;
        const int index = core_.Document().CursorAt(measurer_, x, DocumentY(y), place);
        cursor_ = index >= 0 && place.inText ? ViewerCursor::IBeam : ViewerCursor::Arrow;
    }
    if (url == hotSpotUrl_) return;
    hotSpotUrl_ = url;
    hotSpotTarget_ = target;
    if (OnHotSpotCovered) OnHotSpotCovered(url);
}

// The selection runs from the anchor to the character under the point,
// the point held inside the control's height.
void THTMLViewer::ExtendSelection(int x, int y) {
    if (!leftDown_ || selectionAnchor_ < 0) return;
    CaretPlace place;
    const int held = std::min(std::max(y, 0), height_);
    const int index = core_.Document().CursorAt(measurer_, x, DocumentY(held), place);
    if (index < 0) return;
    if (index != caret_ && !noSelect_) {
        core_.Document().SelStart = std::min(selectionAnchor_, index);
        core_.Document().SelEnd = std::max(selectionAnchor_, index);
        Invalidate();
    }
    caret_ = index;
}

bool THTMLViewer::AutoScrollStep(int x, int y) {
    if (busy_ || !autoScrolling_ || !(y <= 0 || y > height_)) {
        autoScrolling_ = false;
        return false;
    }
    int step = kAutoScrollStep;
    if (y < -kAutoScrollFastDistance) step = -kAutoScrollFastFactor * kAutoScrollStep;
    else if (y <= 0) step = -kAutoScrollStep;
    else if (y > height_ + kAutoScrollFastDistance) step = kAutoScrollFastFactor * kAutoScrollStep;
    ScrollToY(VScrollPos() + step);
    ExtendSelection(x, y);
    Invalidate();
    return true;
}

void THTMLViewer::MouseUp(MouseButton button, int x, int y) {
    if (busy_) return;
    if (OnMouseUp) OnMouseUp(button, x, y);
    TImageObj* image = nullptr;
    int imageX = 0;
    int imageY = 0;
    const bool overImage = (OnImageClick || OnRightClick) &&
                           core_.Document().ObjectAt(x, DocumentY(y), image, imageX, imageY);
    if (overImage && OnImageClick) OnImageClick(*image, button, imageX, imageY);
    if (button == MouseButton::Right && OnRightClick) {
        RightClickParameters parameters;
        if (overImage) {
            parameters.image = image;
            parameters.imageX = imageX;
            parameters.imageY = imageY;
        }
        LinkAt(x, y, parameters.url, parameters.target);
        OnRightClick(parameters);
    }
    if (button != MouseButton::Left) return;
    ExtendSelection(x, y);
    leftDown_ = false;
    autoScrolling_ = false;
    const bool armed = clickArmed_;
    clickArmed_ = false;
    if (!armed || SelEnd() > SelStart()) return;
    // An image button under the point submits its form with the point.
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> link;
    if (core_.Document().UrlAt(measurer_, x, DocumentY(y), control, link) && control != nullptr) {
        if (auto* imageButton = dynamic_cast<TImageFormControlObj*>(control)) imageButton->ImageClicked();
        return;
    }
    std::string url;
    std::string target;
    if (!LinkAt(x, y, url, target) || url.empty()) return;
    hotSpotUrl_ = url;
    hotSpotTarget_ = target;
    linkClicked_ = true;
    FollowHotSpot();
}

void THTMLViewer::FollowHotSpot() {
    bool handled = false;
    if (OnHotSpotClick) OnHotSpotClick(hotSpotUrl_, handled);
    if (!handled) HotSpotClickAction(hotSpotUrl_);
}

void THTMLViewer::SelectWordAt(int x, int y) {
    if (noSelect_ || busy_ || linkClicked_) return;
    TSectionList& document = core_.Document();
    CaretPlace place;
    const int index = document.CursorAt(measurer_, x, DocumentY(y), place);
    if (index < 0) return;
    caret_ = index;
    int caretX = 0;
    int caretY = 0;
    if (!document.CursorToXY(measurer_, index, caretX, caretY) || caretY != place.top) return;
    // A character of another section than the clicked one ends the word.
    int first = 0;
    int last = index + 1;
    SectionBounds(place.cell, index, first, last);
    const auto isWordAt = [&document, first, last](int at) {
        char32_t c = 0;
        CursorObject object;
        return at >= first && at < last && document.CharAt(at, c, object) && IsWordCharacter(c);
    };
    if (!isWordAt(index)) return;
    int end = index + 1;
    while (isWordAt(end)) ++end;
    int start = index;
    while (isWordAt(start - 1)) --start;
    document.SelStart = start;
    document.SelEnd = end;
    Invalidate();
}

// A "mailto:" link hands its whole address to the desktop's opener as
// "mailto:ADDRESS", and the click ends there: no page, no history.
void THTMLViewer::HotSpotClickAction(const std::string& url) {
    static constexpr std::string_view kMailto = "mailto:";
    const std::size_t mailto = url.find(kMailto);
    if (mailto != std::string::npos) {
        const std::string address = TrimBlanks(url.substr(mailto + kMailto.size()));
        if (!address.empty() && ShellOpener) ShellOpener({"xdg-open", std::string(kMailto) + address});
        return;
    }
    if (url.empty() || HasScheme(url)) return;
    const std::int32_t position = PositionCode();
    if (url.front() == '#') {
        if (JumpToAnchor(url)) PushHistory(documentFile_, title_, fileKind_, position);
        return;
    }
    const std::size_t hash = url.find('#');
    const std::string anchor = hash == std::string::npos ? "" : url.substr(hash);
    LoadFromFile(ExpandReference(url.substr(0, hash)) + anchor);
}

}  // namespace quillery
