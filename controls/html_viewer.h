#pragma once
// THTMLViewer: the viewer control's state and logic, without a toolkit.  It
// shows one document from a file (a page, a plain text file or a picture) or
// from memory, lays it out for its own width, scrolls it, keeps a history
// of the files it showed, finds, selects and copies text, and tells its
// owner what happens through events.  The FLTK widget
// (controls/fltk/html_viewer_widget.h) only places the paint panel and the
// scroll bars where ArrangeScrollBars says, paints the damaged band through
// Paint and hands keys and clicks on.
//
// Coordinates: the paint panel's top-left corner is (0, 0).
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "controls/print_pages.h"
#include "controls/scroll_bars.h"
#include "controls/viewer_core.h"

namespace quillery {

class TImageObj;

// Raises EInOutError "Can't locate file: " + name when `name` is no file:
// how every viewer says that a page, picture or text file is missing.
void RequireFile(const std::string& name);

// One document the viewer showed: where it was left, and how it was shown.
struct HistoryEntry {
    std::string fileName;
    std::string title;
    std::int32_t position = 0;  // a position code
    ViewerCore::FileKind kind = ViewerCore::FileKind::Page;
};

// What lies under the pointer at a right click.
struct RightClickParameters {
    std::string url;
    std::string target;
    TImageObj* image = nullptr;
    int imageX = 0;
    int imageY = 0;
};

// The mouse buttons the viewer tells apart.
enum class MouseButton { Left, Middle, Right };

// The pointer shape the viewer asks for: over a link, over text, elsewhere.
enum class ViewerCursor { Arrow, Hand, IBeam };

// The keys the viewer scrolls with.
enum class ViewerKey { LineUp, LineDown, PageUp, PageDown, Home, End, Left, Right };

class THTMLViewer {
public:
    static constexpr int kMaxMargin = 50;
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxImageCacheCount = 20;

    // `client` hears what the document asks of the outside world (form
    // widgets, timers, the clipboard, redraws) except what the viewer's
    // events answer; `measurer` measures text for layout.  Both outlive the
    // viewer.
    THTMLViewer(DocumentHost& client, platform::TextMeasurer& measurer);
    THTMLViewer(const THTMLViewer&) = delete;
    THTMLViewer& operator=(const THTMLViewer&) = delete;
    virtual ~THTMLViewer() = default;

    // ---- Loading.  Each does nothing while the viewer is busy, and the file
    // forms nothing for an empty name.  A name may end in "#anchor".  A file
    // that does not exist raises EInOutError ("Can't locate file: " + name)
    // before anything changes.
    void ShowHtmlFile(const std::string& fileName);
    void ShowTextFile(const std::string& fileName);
    void ShowImageFile(const std::string& fileName);
    // Page, text or picture, by the name's extension.
    void LoadFromFile(const std::string& fileName);
    // HTML from memory: no history entry, and no file afterwards.
    void ShowHtmlBuffer(std::string_view buffer);
    void ShowHtmlStrings(const std::vector<std::string>& lines);
    void ShowHtmlStream(std::istream& stream);
    virtual void ClearDocument();

    // ---- Size: the whole control, scroll bars included.  A new height only
    // places the bars again; a new width lays the document out again,
    // keeping the reading position.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetScrollBarWidth(int width) { scrollBarWidth_ = width; }
    const ScrollBarLayout& Bars() const { return bars_; }
    int LayoutCount() const { return layoutCount_; }

    // Paints the band `clip` of the paint panel.
    void Paint(platform::Canvas& canvas, const platform::Rect& clip);

    // ---- Scrolling and positions.
    bool JumpToAnchor(const std::string& name);
    std::int32_t PositionCode() const;
    void RestorePosition(std::int32_t code);
    int VScrollPos() const { return core_.Position(); }
    void SetVScrollPos(int y);
    void ScrollToY(int y);
    int HScrollPos() const { return hScroll_; }
    void SetHScrollPos(int x);
    // The keyboard; true when the view moved.
    bool Key(ViewerKey key);
    int DocumentHeight() const { return core_.DocumentHeight(); }

    // ---- Names.
    virtual std::string ExpandReference(const std::string& name) const;
    void SetBase(const std::string& base);
    const std::string& DocumentFile() const { return documentFile_; }
    // The link (or form control) under the panel's point (x, y): the
    // pointer's own hit test.  The URL stays empty over a control.
    bool LinkAt(int x, int y, std::string& url, std::string& target);
    const std::string& DocumentTitle() const { return title_; }
    const std::string& Base() const { return base_; }
    const std::string& BaseTarget() const { return baseTarget_; }
    const std::string& HotSpotURL() const { return hotSpotUrl_; }
    const std::string& HotSpotTarget() const { return hotSpotTarget_; }

    // ---- History: the newest entry first.
    void PushHistory(const std::string& oldName, const std::string& oldTitle, ViewerCore::FileKind oldKind,
                     std::int32_t oldPosition);
    void ClearHistory();
    const std::vector<HistoryEntry>& History() const { return history_; }
    int HistoryIndex() const { return historyIndex_; }
    // Shows the entry `index` where it was left; false when there is none.
    bool SetHistoryIndex(int index);
    bool GoBack() { return SetHistoryIndex(historyIndex_ + 1); }
    bool GoForward() { return SetHistoryIndex(historyIndex_ - 1); }

    // ---- Text.  FindText marks the word it finds even under NoSelect (the
    // search shows where the word is), but CopySelection copies nothing then.
    bool FindText(const std::string& text, bool matchCase);
    void SelectAllText();
    int SelTextLength();
    void CopySelection();
    void SetSelLength(int length);
    int SelStart() const { return core_.Document().SelStart; }
    int SelEnd() const { return core_.Document().SelEnd; }
    void SetCaretPos(int index);
    int CaretPos() const { return caret_; }

    // ---- The mouse (panel coordinates).  A press on text sets the
    // selection's anchor, moves with the left button held extend the
    // selection, and a release with no selection over a link follows it.
    // Moves keep Cursor() and HotSpotURL() up to date.
    virtual void MouseDown(MouseButton button, int x, int y);
    virtual void MouseMove(int x, int y, bool leftHeld);
    virtual void MouseUp(MouseButton button, int x, int y);
    // A double-click: selects the word under the point, unless the first
    // click followed a link.
    void SelectWordAt(int x, int y);
    ViewerCursor Cursor() const { return cursor_; }
    // While a drag has left the panel above or below, the toolkit calls
    // AutoScrollStep every 100 ms with the pointer's panel position: the
    // view moves 16 pixels, 128 once the pointer is more than 15 pixels
    // outside, and the selection follows.  False once the pointer is back
    // inside or the button was released; the steps then stop.
    bool AutoScrolling() const { return autoScrolling_; }
    bool AutoScrollStep(int x, int y);
    // Follows the link HotSpotURL: OnHotSpotClick first, and when it did not
    // handle it, HotSpotClickAction.
    void FollowHotSpot();
    // What a link click does when no OnHotSpotClick handled it: a "mailto:"
    // address goes to ShellOpener, a "#name" goes to the anchor, a local
    // file is shown (at its anchor); anything else with a scheme of its own
    // is left alone.
    virtual void HotSpotClickAction(const std::string& url);
    // Hands an argument vector (program first) to the desktop, never through
    // a shell; the toolkit side sets it.
    std::function<bool(const std::vector<std::string>& arguments)> ShellOpener;
    // Runs a task once the event being handled is over; the toolkit side
    // sets it (without it, tasks run at once).
    std::function<void(std::function<void()> task)> PostTask;

    // ---- Printing: pages `from` to `to` (from 1) of the document on
    // `printer`, within the Print margins, with OnPrintHeader and
    // OnPrintFooter drawing each page's bands.  Gives the last page printed.
    int PrintPages(platform::Printer& printer, int from, int to);

    // ---- Properties.
    bool Busy() const { return busy_; }
    bool ViewImages() const { return core_.Document().ShowImages; }
    void SetViewImages(bool value);
    platform::Color DefBackground() const { return core_.Look().background; }
    void SetDefBackground(platform::Color color);
    platform::Color DefFontColor() const { return core_.Look().text; }
    void SetDefFontColor(platform::Color color);
    platform::Color DefHotSpotColor() const { return core_.Look().link; }
    void SetDefHotSpotColor(platform::Color color);
    const std::string& DefFontName() const { return core_.Look().fontName; }
    void SetDefFontName(const std::string& name);
    const std::string& DefPreFontName() const { return core_.Look().preFontName; }
    void SetDefPreFontName(const std::string& name);
    int DefFontSize() const { return core_.Look().fontSize; }
    void SetDefFontSize(int size);
    int MarginWidth() const { return core_.Look().marginWidth; }
    void SetMarginWidth(int width);
    int MarginHeight() const { return core_.Look().marginHeight; }
    void SetMarginHeight(int height);
    BorderStyle Border() const { return border_; }
    void SetBorder(BorderStyle style);
    ScrollStyle ScrollBars() const { return scrollStyle_; }
    void SetScrollBars(ScrollStyle style);
    int HistoryMaxCount() const { return historyMaxCount_; }
    void SetHistoryMaxCount(int count);
    int ImageCacheCount() const { return imageCacheCount_; }
    void SetImageCacheCount(int count);
    bool NoSelect() const { return noSelect_; }
    void SetNoSelect(bool value);
    const std::string& ServerRoot() const { return serverRoot_; }
    void SetServerRoot(const std::string& root);
    std::uint8_t CharSet() const { return core_.Document().Charset; }
    void SetCharSet(std::uint8_t charset);
    // Page margins in centimetres, for printing.
    double PrintMarginLeft = 2.0;
    double PrintMarginRight = 2.0;
    double PrintMarginTop = 2.0;
    double PrintMarginBottom = 2.0;

    ViewerCore& Core() { return core_; }

    // ---- Events.
    std::function<void(const std::string& src)> OnHotSpotCovered;
    std::function<void(const std::string& src, bool& handled)> OnHotSpotClick;
    std::function<void(TImageObj& image, MouseButton button, int x, int y)> OnImageClick;
    std::function<void(TImageObj& image, int x, int y)> OnImageOver;
    std::function<void(const RightClickParameters& parameters)> OnRightClick;
    // A click on a button, check box or radio button, with its ONCLICK text,
    // once the click has been handled (through PostTask; before the
    // submission the click makes).
    std::function<void(THTMLViewer& sender, TFormControlObj& control, const std::string& onClick)> OnObjectClick;
    // A form submitted: ACTION, TARGET, ENCTYPE, METHOD and the "name=value"
    // lines.  It runs once the click or key that submitted has been handled
    // (through PostTask), so it may load another page.
    std::function<void(THTMLViewer& sender, const FormSubmission& submission)> OnFormSubmit;
    std::function<BitmapReply(const std::string& src)> OnBitmapRequest;
    std::function<ImageStream(const std::string& src)> OnImageRequest;
    std::function<void(const std::string& language, const std::string& script)> OnScript;
    std::function<std::string(const std::string& command, std::vector<std::string> params)> OnInclude;
    std::function<void(const std::string& src, int loop, bool terminate)> OnSoundRequest;
    std::function<void(const std::string& httpEquiv, const std::string& name, const std::string& content)> OnMeta;
    std::function<void(int delay, const std::string& url)> OnMetaRefresh;
    std::function<void()> OnHistoryChange;
    std::function<void(bool processing)> OnProcessing;
    // The mouse as it reaches the viewer (before the viewer's own handling),
    // and the viewer taking the keyboard focus (its toolkit calls FocusEntered).
    std::function<void(MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(MouseButton button, int x, int y)> OnMouseUp;
    std::function<void()> OnEnter;
    void FocusEntered() {
        if (OnEnter) OnEnter();
    }
    PagePrinted OnPrintHeader;
    PagePrinted OnPrintFooter;
    // Not events of the control: how its toolkit side hears that the view
    // (picture, scroll bars) must be brought up to date, and that a load
    // or a new layout begins or ends (the hourglass cursor).
    std::function<void()> OnChanged;
    std::function<void(bool busy)> OnBusyChanged;

private:
    // The document's host: the viewer's events first, then the client.
    class Host : public ForwardingHost {
    public:
        Host(THTMLViewer& viewer, DocumentHost& client) : ForwardingHost(client), viewer_(viewer) {}
        ImageRequestKind AnsweredRequests() const override;
        BitmapReply RequestBitmap(const std::string& name) override;
        ImageStream RequestImage(const std::string& name) override;
        bool WantsScripts() const override { return viewer_.OnScript != nullptr || Client().WantsScripts(); }
        void Script(const std::string& language, const std::string& text) override;
        void Meta(const std::string& httpEquiv, const std::string& name, const std::string& content) override;
        void Sound(const std::string& source, int loop, bool terminate) override;
        bool TakesSubmissions() const override {
            return viewer_.OnFormSubmit != nullptr || Client().TakesSubmissions();
        }
        void SubmitForm(const FormSubmission& submission) override;
        void ObjectClicked(TFormControlObj& control, const std::string& onClick) override;
        void ControlEntered(TFormControlObj& control) override;

    private:
        THTMLViewer& viewer_;
    };

    // Busy for as long as it lives, reporting through OnProcessing.
    class BusyScope {
    public:
        explicit BusyScope(THTMLViewer& viewer) : viewer_(viewer) { viewer_.SetProcessing(true); }
        ~BusyScope() { viewer_.SetProcessing(false); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        THTMLViewer& viewer_;
    };

    void ShowFile(const std::string& fileName, ViewerCore::FileKind kind);
    void ShowFileOfType(const std::string& fileName, ViewerCore::FileKind kind);
    void FinishFileLoad(const std::string& name, const std::string& anchor, const std::string& previous,
                        int previousPosition, ViewerCore::FileKind kind);
    void ShowFromMemory(const std::function<void(const ReadHandlers&)>& read);
    void StopSound();
    ReadHandlers Handlers() const;
    void AfterParse();
    void Layout();
    void ArrangeScrollBars();
    void RelayoutKeepPosition();
    void RelayoutForLook();
    void FireMetaRefresh();
    void HandleMeta(const std::string& httpEquiv, const std::string& content);
    void SetProcessing(bool value);
    int LayoutViewWidth() const;
    int PanelHeight() const { return bars_.panel.height; }
    int MaxVScroll() const { return core_.DocumentHeight() - PanelHeight(); }
    int MaxHScroll() const { return bars_.horizontalMax - bars_.panel.width; }
    void Invalidate();
    // The mouse's share.  Hit tests take the panel's x (the document
    // remembers where it painted each line) and the document's y.
    int DocumentY(int y) const { return y + VScrollPos() - MarginHeight(); }
    void ExtendSelection(int x, int y);
    void HoverAt(int x, int y);
    void ScrollControlIntoView(const TFormControlObj& control);

    Host host_;
    platform::TextMeasurer& measurer_;
    ViewerCore core_;
    ScrollBarLayout bars_;
    int width_ = 150;
    int height_ = 150;
    int scrollBarWidth_ = 16;
    int layoutWidth_ = -1;  // the width of the last layout
    int layoutCount_ = 0;
    int hScroll_ = 0;
    int caret_ = 0;
    bool busy_ = false;

    // The mouse: the anchor of a drag selection (-1: none), and what the
    // last press and release did.
    int selectionAnchor_ = -1;
    bool leftDown_ = false;
    bool clickArmed_ = false;
    bool linkClicked_ = false;
    bool autoScrolling_ = false;
    ViewerCursor cursor_ = ViewerCursor::Arrow;

    std::string documentFile_;
    ViewerCore::FileKind fileKind_ = ViewerCore::FileKind::Page;
    std::string title_;
    std::string base_;
    std::string externalBase_;
    std::string baseTarget_;
    std::string hotSpotUrl_;
    std::string hotSpotTarget_;
    int refreshDelay_ = 0;
    std::string refreshUrl_;

    std::vector<HistoryEntry> history_;
    int historyIndex_ = 0;
    int historyMaxCount_ = 0;
    int imageCacheCount_ = 5;
    bool noSelect_ = false;
    BorderStyle border_ = BorderStyle::Focused;
    ScrollStyle scrollStyle_ = ScrollStyle::Both;
    std::string serverRoot_;
};

}  // namespace quillery
