#pragma once
// TFrameViewer: the control that shows a book, without a toolkit.  It shows
// any document (a page, a text file, a picture or a frame-set document) as
// a top-level TFrameSet whose frames hold viewers (frame_set.h), follows
// link targets (_self, _top, _parent and frame names), keeps a top-level
// history of documents besides each frame's own and moves back and forward
// across both, hands its properties and events to every viewer it makes,
// tracks whether any viewer is busy, and finds, selects, copies and prints
// in the active viewer.  Its toolkit (frame_toolkit.h) makes the viewers;
// the FLTK widget (controls/fltk/frame_viewer_widget.h) places them and
// draws the borders between them.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "controls/frame_set.h"
#include "controls/frame_toolkit.h"
#include "controls/html_viewer.h"

namespace quillery {

// CopySelection of more text than the clipboard takes.
class EBufferTooSmall : public std::runtime_error {
public:
    EBufferTooSmall() : std::runtime_error("Selected text exceeds buffer size") {}
};

// What a request event found for a name (see TFrameViewer's request events).
struct RequestedSource {
    bool found = false;
    FrameSourceKind kind = FrameSourceKind::File;
    std::string newName;  // a file request's answer
    std::string_view buffer;
    const std::vector<std::string>* strings = nullptr;
    std::istream* stream = nullptr;

    FrameSetSource AsFrameSetSource(const std::string& fileName) const;
};

// One top-level history entry: the document, the set that shows it (one
// set may stand in several entries), its title and the reading position of
// a single-viewer set.
struct TopHistoryEntry {
    std::string fileName;
    std::shared_ptr<TFrameSet> set;
    std::string title;
    std::int32_t position = 0;
};

class TFrameViewer {
public:
    static constexpr int kMaxCopyLength = 31999;

    explicit TFrameViewer(FrameToolkit& toolkit);
    TFrameViewer(const TFrameViewer&) = delete;
    TFrameViewer& operator=(const TFrameViewer&) = delete;
    virtual ~TFrameViewer();

    // ---- Documents.  OpenFile does nothing while busy and raises
    // EInOutError ("Can't locate file: " + name) for a missing file (a name
    // may end in "#anchor"); LoadDocument shows a document as the new
    // top-level one without that check.  An error while loading leaves the
    // document shown so far and propagates.
    void OpenFile(const std::string& fileName);
    void OpenImageFile(const std::string& fileName);
    void LoadDocument(const std::string& fileName);
    const std::string& DocumentFile() const;
    const std::string& DocumentTitle() const;
    TFrameSet& CurrentSet() const { return *current_; }

    // ---- History.
    void HistoryBack();
    void HistoryForward();
    void MoveHistory(int index);
    void ClearHistory();
    const std::vector<TopHistoryEntry>& History() const { return history_; }
    int HistoryIndex() const { return historyIndex_; }
    bool BackButtonEnabled() const;
    bool FwdButtonEnabled() const;

    // ---- The active viewer and what is forwarded to it.
    THTMLViewer* ActiveViewer() const { return current_->ActiveViewer(); }
    bool FindText(const std::string& text, bool matchCase);
    void SelectAllText();
    // Copies the active viewer's selection; more than kMaxCopyLength
    // characters raise EBufferTooSmall and leave the clipboard alone.
    void CopySelection();
    void SetCaretPos(int index);
    int PrintPages(platform::Printer& printer, int from, int to);
    int SelLength() const;
    void SetSelLength(int length);
    // Gives the active viewer the focus; false when there is none or it
    // cannot take it.
    bool SetFocus();

    // ---- Names.
    virtual std::string ExpandReference(const std::string& name) const;

    // ---- Size and the mouse over the borders between frames (the frame
    // viewer's coordinates; the left button).
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void MouseDown(int x, int y) { current_->MouseDown(x, y); }
    void MouseMove(int x, int y) { current_->MouseMove(x, y); }
    void MouseUp(int x, int y) { current_->MouseUp(x, y); }
    FrameCursor BorderCursor() const { return current_->Cursor(); }
    // Tells the toolkit where every viewer of the current set goes.
    void Arrange();

    // ---- Busy: the frame viewer's own load or any viewer's.
    bool Busy() const { return ownBusy_ || !busyViewers_.empty(); }

    // ---- Properties, handed to every viewer made after a change and to
    // the viewers of the current set.
    bool ViewImages() const { return viewImages_; }
    void SetViewImages(bool value);
    int ImageCacheCount() const { return imageCacheCount_; }
    void SetImageCacheCount(int count);
    bool NoSelect() const { return noSelect_; }
    void SetNoSelect(bool value);
    int HistoryMaxCount() const { return historyMaxCount_; }
    void SetHistoryMaxCount(int count);
    platform::Color DefBackground() const { return defBackground_; }
    void SetDefBackground(platform::Color color);
    const std::string& DefFontName() const { return defFontName_; }
    void SetDefFontName(const std::string& name);
    const std::string& DefPreFontName() const { return defPreFontName_; }
    void SetDefPreFontName(const std::string& name);
    int DefFontSize() const { return defFontSize_; }
    void SetDefFontSize(int size);
    platform::Color DefFontColor() const { return defFontColor_; }
    void SetDefFontColor(platform::Color color);
    platform::Color DefHotSpotColor() const { return defHotSpotColor_; }
    void SetDefHotSpotColor(platform::Color color);
    std::uint8_t CharSet() const { return charSet_; }
    void SetCharSet(std::uint8_t charset);
    const std::string& ServerRoot() const { return serverRoot_; }
    void SetServerRoot(const std::string& root);
    double PrintMarginLeft = 2.0;
    double PrintMarginRight = 2.0;
    double PrintMarginTop = 2.0;
    double PrintMarginBottom = 2.0;
    // META refresh of pages in frames and of frame sets.
    bool MetaRefreshOption = false;

    // ---- Events of the frame viewer.
    std::function<void(const std::string& target, const std::string& url)> OnHotSpotTargetCovered;
    std::function<void(const std::string& target, const std::string& url, bool& handled)> OnHotSpotTargetClick;
    std::function<void(const std::string& target, const std::string& url)> OnBlankWindowRequest;
    std::function<void()> OnHistoryChange;
    std::function<void(bool processing)> OnProcessing;
    // Requests for documents by name, tried in this order; the first one
    // assigned is used.  Each answers "not found" with null or empty.
    std::function<const std::vector<std::string>*(const std::string& src)> OnStringsRequest;
    std::function<std::istream*(const std::string& src)> OnStreamRequest;
    std::function<std::string_view(const std::string& src)> OnBufferRequest;
    std::function<std::string(const std::string& src)> OnFileRequest;

    // ---- Events handed to every viewer: these eleven also reach the
    // viewers of the current set when set through SetViewerEvents...
    decltype(THTMLViewer::OnFormSubmit) OnFormSubmit;
    decltype(THTMLViewer::OnBitmapRequest) OnBitmapRequest;
    decltype(THTMLViewer::OnImageRequest) OnImageRequest;
    decltype(THTMLViewer::OnMeta) OnMeta;
    decltype(THTMLViewer::OnScript) OnScript;
    PagePrinted OnPrintHeader;
    PagePrinted OnPrintFooter;
    decltype(THTMLViewer::OnImageClick) OnImageClick;
    decltype(THTMLViewer::OnImageOver) OnImageOver;
    decltype(THTMLViewer::OnObjectClick) OnObjectClick;
    decltype(THTMLViewer::OnRightClick) OnRightClick;
    // ... which hands them on again after they were changed.
    void ViewerEventsChanged();
    // ... and these only at a viewer's making.  OnSoundRequest is also
    // fired by the frame viewer itself (an empty source stops the sound).
    decltype(THTMLViewer::OnInclude) OnInclude;
    decltype(THTMLViewer::OnSoundRequest) OnSoundRequest;
    decltype(THTMLViewer::OnMouseDown) OnMouseDown;
    decltype(THTMLViewer::OnMouseMove) OnMouseMove;
    decltype(THTMLViewer::OnMouseUp) OnMouseUp;

    // ---- What the frame tree calls.
    FrameToolkit& Toolkit() { return toolkit_; }
    bool UsesRequestEvents() const;
    RequestedSource RequestSource(const std::string& name) const;
    // Gives a new viewer of `frame` the frame viewer's properties and events.
    void SetUpViewer(THTMLViewer& viewer, TFrame& frame);
    // The reader's handlers for a frame-set document shown in `set`.
    FrameSetHandlers FrameSetReadHandlers(TSubFrameSet& set);
    void PushPageHistory(const std::string& oldName, const std::string& oldTitle, std::int32_t oldPosition);
    void FireHistoryChange() {
        if (OnHistoryChange) OnHistoryChange();
    }
    void StopSound() {
        if (OnSoundRequest && !keepSound_) OnSoundRequest("", 0, true);
    }
    void ViewerGone(THTMLViewer& viewer);
    // Panels and viewers taken out of the tree are freed at the start of
    // the next navigation, never while one of their own events runs.
    void Retire(std::shared_ptr<TSubFrameSet> set) { retiredSets_.push_back(std::move(set)); }
    void Retire(std::unique_ptr<TFrameBase> panel) { retiredPanels_.push_back(std::move(panel)); }
    void Retire(std::unique_ptr<FrameViewerSlot> slot) { retiredSlots_.push_back(std::move(slot)); }
    void FreeRetired();

private:
    // Own busy for as long as it lives, reported through OnProcessing.
    class OwnBusy {
    public:
        explicit OwnBusy(TFrameViewer& viewer);
        ~OwnBusy();
        OwnBusy(const OwnBusy&) = delete;
        OwnBusy& operator=(const OwnBusy&) = delete;

    private:
        TFrameViewer& viewer_;
    };

    std::shared_ptr<TFrameSet> MakeSet();
    void FrameHotSpotClick(THTMLViewer& sender, TFrame& frame, const std::string& src, bool& handled);
    void FrameHotSpotCovered(THTMLViewer& sender, const std::string& src);
    void ChildProcessing(THTMLViewer& sender, bool on);
    void UpdateBusy();
    std::string ActiveTarget() const;
    std::string ActiveBase() const;
    void FrameSetMeta(TSubFrameSet& set, const std::string& httpEquiv, const std::string& name,
                      const std::string& content);
    void ForEachViewer(const std::function<void(THTMLViewer&)>& apply);

    // The top-level history.
    void PushFrameSetHistory(const std::shared_ptr<TFrameSet>& oldSet, std::int32_t oldPosition);
    void PushSameSetHistory(std::int32_t oldPosition);
    void InsertCurrentEntry();
    void DeleteEntry(std::size_t index);

    FrameToolkit& toolkit_;
    // Declared first so that they go last.
    std::vector<std::unique_ptr<FrameViewerSlot>> retiredSlots_;
    std::vector<std::unique_ptr<TFrameBase>> retiredPanels_;
    std::vector<std::shared_ptr<TSubFrameSet>> retiredSets_;
    std::shared_ptr<TFrameSet> current_;
    std::vector<TopHistoryEntry> history_;
    int historyIndex_ = 0;
    bool ownBusy_ = false;
    bool keepSound_ = false;  // while the set a new document replaced is unloaded
    bool reportedBusy_ = false;
    std::vector<THTMLViewer*> busyViewers_;
    std::string clickedUrl_;
    std::string clickedTarget_;
    int width_ = 150;
    int height_ = 150;

    bool viewImages_ = true;
    int imageCacheCount_ = 5;
    bool noSelect_ = false;
    int historyMaxCount_ = 0;
    platform::Color defBackground_ = 0xC0C0C0;
    std::string defFontName_ = "Times New Roman";
    std::string defPreFontName_ = "Courier New";
    int defFontSize_ = 12;
    platform::Color defFontColor_ = 0x000000;
    platform::Color defHotSpotColor_ = 0x0000FF;
    std::uint8_t charSet_ = 0;
    std::string serverRoot_;
};

}  // namespace quillery
