#pragma once
// TSectionList: the document root.  A container of its own sections that
// also keeps everything document-wide: default fonts and colours, the
// background, image maps, forms, animated images, form controls, images
// still pending, the selection, and its host: the way to the viewer that
// shows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/htmlsubs/cell.h"
#include "engine/htmlsubs/document_host.h"
#include "engine/htmlsubs/fonts.h"
#include "engine/htmlsubs/form.h"
#include "engine/htmlun2/image_map.h"
#include "engine/image_cache/fetch.h"
#include "platform/core/timer.h"

namespace quillery {

class TGIFImage;
class TImageObj;

// An image not available yet and what waits for it (none: the background).
struct TPendingImage {
    std::string name;  // upper-cased
    TImageObj* image = nullptr;
};

class TSectionList : public TCell {
public:
    static constexpr std::size_t kMaxFontNameLength = 33;
    static constexpr int kAnimationInterval = 50;
    static constexpr int kOffPanelX = -4000;  // where controls wait while the focus is in the page

    // `host` outlives the root.
    explicit TSectionList(DocumentHost& host);
    ~TSectionList();
    // The print copy: sections, FontSize and the settings from ShowImages
    // through Background, and the same host; no background picture, empty
    // lists (the source's controls only as PrintedControls), a timer that
    // never runs.
    explicit TSectionList(const TSectionList& source);
    TSectionList& operator=(const TSectionList&) = delete;

    int FontSize = 12;
    bool ShowImages = true;
    bool Printing = false;
    int YOffset = 0;
    bool ControlsMoved = false;
    int SelStart = 0;
    int SelEnd = 0;
    std::string FontName = "Times New Roman";
    std::string PreFontName = "Courier New";
    platform::Color FontColor = 0x000000;
    platform::Color HotSpotColor = 0x0000FF;
    std::uint8_t Charset = 0;
    platform::Color Background = 0xC0C0C0;
    int PageBottom = 0;
    int PageHeight = 0;  // height of a printed page; 0 when not printing
    // Raised whenever what content measures may have changed (fonts, images
    // shown or arrived): the containers' kept widths are then measured again.
    std::uint32_t MeasureGeneration = 0;

    DocumentHost& Host() const { return host_; }
    // The name an image of the page is looked up under: expanded by the
    // host when the host answers no image request.
    std::string ImageLookupName(const std::string& source) const;

    std::vector<std::unique_ptr<ThtmlForm>> FormList;
    std::vector<std::unique_ptr<TMapItem>> MapList;
    std::vector<TImageObj*> AnimatedImages;      // not owned
    std::vector<TFormControlObj*> ControlList;   // not owned
    // A print copy's controls: the source's, which it only paints (and
    // measures when the source never laid them out).
    std::vector<TFormControlObj*> PrintedControls;
    std::vector<TPendingImage> PendingImages;
    FontTable SharedFonts;  // the one copy of each font the runs use

    void Clear();
    void ApplyDefaults(const std::string& fontName, const std::string& preFontName, platform::Color background,
                       platform::Color linkColor, platform::Color textColor, int fontSize);
    void SetBackground(platform::Color color);
    void SetBackgroundImageName(const std::string& name);
    const std::string& BackgroundName() const { return backgroundName_; }
    // The BODY BACKGROUND picture, loaded on first use; null when none.
    const platform::RgbaImage* BackgroundImage();
    void SetYOffset(int y);

    int LayoutDocument(platform::TextMeasurer& measurer, int y, int width, int& maxWidth, int& cursor);
    void PaintDocument(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, int x, int y);
    int SectionTop(int index) const;
    int SelectionLength();
    void CopySelection();
    // Hides the controls the last paint did not place; while one of the
    // document's controls has the keyboard focus they go off the panel
    // instead (x = -4000), still shown, so that the keyboard reaches them.
    void ShowControls();
    // A control took the keyboard focus: the host hears of it, and the
    // controls not placed go off the panel, shown.
    void ControlEntered(TFormControlObj& control);

    // Image lookup through the cache and the viewer's requests, within the
    // document's pixel budget (Clear starts it again).
    FetchedImage FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending, bool& fromCache);
    TImageFetcher& ImageFetcher() { return fetcher_; }
    bool IsPending(const std::string& upperName) const;

    platform::Timer& AnimationTimer() { return *animationTimer_; }
    void AnimationTick();

private:
    void MakeTimer();
    void ReleaseBackground();

    DocumentHost& host_;
    TImageFetcher fetcher_;

    std::string backgroundName_;
    std::string backgroundKey_;  // its cache entry's
    SharedPicture backgroundBitmap_;
    bool backgroundTried_ = false;
    bool measuredShowImages_ = true;  // ShowImages as the kept widths were measured
    std::unique_ptr<platform::Timer> animationTimer_;
};

}  // namespace quillery
