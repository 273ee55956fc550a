/*
 * Keeps the document root: one set of document-wide defaults, lists and caches that the sections
 * read through their ParentList. The main constructor takes its animation timer from the host; the
 * print copy clones every section against itself and paints the source's controls without owning
 * them. The background picture is fetched lazily, at most once per name, and its process image
 * cache entry is released whenever the name changes, the document is cleared or the root is
 * destroyed. Clear resets the lists in a fixed order and restarts the fetcher's pixel budget.
 */
#include "engine/htmlsubs/section_list.h"

#include <algorithm>

#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/image_obj.h"
#include "engine/image_cache/image_cache.h"

namespace quillery {

TSectionList::TSectionList(DocumentHost& host)
    : TCell(this), host_(host), fetcher_(ProcessImageCache(), &host) {
    // The timer comes from the host so that the viewer's event loop fires AnimationTick every
    // kAnimationInterval.
    MakeTimer();
}

// The copy's timer is a plain one that no event loop runs: a print copy never animates.
TSectionList::TSectionList(const TSectionList& source)
    : TCell(this),
      host_(source.host_),
      fetcher_(ProcessImageCache(), &source.host_),
      animationTimer_(std::make_unique<platform::Timer>()) {
    FontSize = source.FontSize;
    ShowImages = source.ShowImages;
    Printing = source.Printing;
    YOffset = source.YOffset;
    ControlsMoved = source.ControlsMoved;
    SelStart = source.SelStart;
    SelEnd = source.SelEnd;
    FontName = source.FontName;
    PreFontName = source.PreFontName;
    FontColor = source.FontColor;
    HotSpotColor = source.HotSpotColor;
    Charset = source.Charset;
    Background = source.Background;
    // Each clone is pointed at the copy, so its painting reads the copy's Printing, YOffset and
    // PageBottom rather than the screen document's.
    for (const auto& section : source) {
        std::unique_ptr<TSectionBase> copy = section->Clone(*this);
        copy->ParentList = this;
        Add(std::move(copy));
    }
    // The copy's own ControlList stays empty: the source's controls are only painted from here.
    PrintedControls = source.ControlList;
    // The copy's maps answer for its images' USEMAP.
    for (const auto& map : source.MapList) MapList.push_back(std::make_unique<TMapItem>(*map));
}

// The lists of unowned pointers are emptied before TCell::Clear destroys the sections whose images
// and controls they point into.
TSectionList::~TSectionList() {
    AnimatedImages.clear();
    PendingImages.clear();
    ControlList.clear();
    TCell::Clear();
    ReleaseBackground();
}

void TSectionList::MakeTimer() {
    animationTimer_ = host_.MakeTimer();
    animationTimer_->SetInterval(kAnimationInterval);
    animationTimer_->SetAction([this] { AnimationTick(); });
}

void TSectionList::ReleaseBackground() {
    // A cache entry is released only after a fetch gave a picture; a failed or pending fetch holds
    // none, and backgroundKey_ is then not used.
    if (backgroundTried_ && backgroundBitmap_) ProcessImageCache().Release(backgroundKey_);
    backgroundBitmap_.reset();
    backgroundTried_ = false;
}

void TSectionList::Clear() {
    ReleaseBackground();
    // Restarts the fetcher's pixel budget for the next document.
    fetcher_.NewDocument();
    backgroundName_.clear();
    TCell::Clear();  // the controls leave their forms while the forms are there
    FormList.clear();
    MapList.clear();
    ControlList.clear();
    PrintedControls.clear();
    AnimatedImages.clear();
    PendingImages.clear();
    SelStart = 0;
    SelEnd = 0;
    SharedFonts.Clear();
}

void TSectionList::ApplyDefaults(const std::string& fontName, const std::string& preFontName,
                                 platform::Color background, platform::Color linkColor, platform::Color textColor,
                                 int fontSize) {
    // Names are cut to 33 characters: a 40-character name keeps its first 33.
    FontName = fontName.substr(0, kMaxFontNameLength);
    PreFontName = preFontName.substr(0, kMaxFontNameLength);
    HotSpotColor = linkColor;
    FontColor = textColor;
    FontSize = fontSize;
    SetBackground(background);
    RefreshFonts();
}

void TSectionList::SetBackground(platform::Color color) {
    Background = color;
    host_.BackgroundChanged(*this);
}

void TSectionList::SetBackgroundImageName(const std::string& name) {
    // Resetting backgroundTried_ lets the next BackgroundImage call fetch under the new name.
    ReleaseBackground();
    backgroundName_ = name;
}

const platform::RgbaImage* TSectionList::BackgroundImage() {
    // backgroundTried_ is set even when nothing came back, so a failed or pending fetch is not
    // retried until a new name or Clear resets it.
    if (ShowImages && !backgroundTried_ && !backgroundName_.empty() && !backgroundBitmap_) {
        const std::string name = ImageLookupName(backgroundName_);
        std::uint8_t transparent = 0;
        bool pending = false;
        bool fromCache = false;
        FetchedImage fetched = FetchImage(name, transparent, pending, fromCache);
        if (fetched.bitmap) {
            backgroundBitmap_ = fetched.bitmap;
            backgroundName_ = name;
            backgroundKey_ = fetched.key;
        } else if (fetched.gif) {
            // A GIF gives only its first frame: the background never animates.
            backgroundBitmap_ = std::make_shared<const platform::RgbaImage>(fetched.gif->FirstFrameBitmap());
            backgroundName_ = name;
            backgroundKey_ = fetched.key;
        } else if (pending) {
            // A null image marks the background as the pending image's waiter.
            PendingImages.push_back(TPendingImage{ImageCacheKey(name), nullptr});
        }
        backgroundTried_ = true;
    }
    return backgroundBitmap_.get();
}

void TSectionList::SetYOffset(int y) {
    // An unchanged offset returns early and leaves the controls' Placed flags alone.
    if (y == YOffset) return;
    YOffset = y;
    ControlsMoved = true;
    // Unplaced controls are placed again by the next paint; ShowControls hides those it did not
    // reach.
    for (TFormControlObj* control : ControlList) control->Placed = false;
}

FetchedImage TSectionList::FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending,
                                      bool& fromCache) {
    return fetcher_.FetchImage(name, transparent, pending, fromCache);
}

std::string TSectionList::ImageLookupName(const std::string& source) const {
    return host_.AnsweredRequests() == ImageRequestKind::None ? host_.ExpandImageName(source) : source;
}

bool TSectionList::IsPending(const std::string& upperName) const {
    return std::any_of(PendingImages.begin(), PendingImages.end(),
                       [&](const TPendingImage& p) { return p.name == upperName; });
}

// Sums FlowHeight over the sections before index, with index clamped to the last section: heights
// 10, 20, 30 give 30 for index 2 and also for index 5; index 0 or less gives 0.
int TSectionList::SectionTop(int index) const {
    if (Count() == 0 || index <= 0) return 0;
    const std::size_t last = std::min(static_cast<std::size_t>(index), Count() - 1);
    int top = 0;
    for (std::size_t i = 0; i < last; ++i) top += (*this)[i].FlowHeight;
    return top;
}

}  // namespace quillery
