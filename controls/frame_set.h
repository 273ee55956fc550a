#pragma once
// The frame tree a frame viewer shows: one top-level TFrameSet, a
// TSubFrameSet for each nested FRAMESET and a TFrame for each FRAME.  A
// frame is empty, holds a viewer (THTMLViewer, through its toolkit's slot)
// or holds a nested set read from a frame-set document of its own.  An
// ordinary page is a set of one frame.
//
// Panels keep their bounds relative to the panel that holds them, as a
// toolkit's child controls do; the toolkit is told where each viewer goes
// in the frame viewer's coordinates (Arrange).  Sets size their children
// from ROWS or COLS (frame_sizes.h) and let the reader drag their inner
// borders.  Every frame keeps its own history, each entry numbered from one
// counter for the whole program, so that the frame viewer can tell which
// frame moved last.
//
// Bounds: a frame-set document makes at most kMaxFramePanels frames and
// sets, and a frame loads a frame-set document only while fewer than
// kMaxFramesInView frames are in the whole tree and fewer than
// kMaxLoadNesting frames are being loaded inside each other (deeper frames
// stay empty), so no document, however it refers to itself, grows the tree
// without end.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/frame_sizes.h"
#include "controls/frame_toolkit.h"
#include "controls/html_viewer.h"
#include "engine/readhtml/frame_set_reader.h"

namespace quillery {

class TFrameViewer;
class TFrameSet;
class TSubFrameSet;
class TFrame;

inline constexpr int kMaxLoadNesting = 4;
inline constexpr int kMaxFramesInView = 4 * kMaxFramePanels;

// The pointer over the panels: ordinary, or the split shape over a border
// between rows or between columns.
enum class FrameCursor { Default, RowSplit, ColumnSplit };

// A picture by its extension (.gif, .jpg, .jpeg, .bmp, .png, any case).
bool IsImageFileName(const std::string& name);
// A plain text file (.txt, any case).
bool IsTextFileName(const std::string& name);
// A reference split at its first '#': the name, and the anchor with its
// hash sign (empty without one).
std::pair<std::string, std::string> SplitAnchor(const std::string& reference);

// The next number of the program-wide sequence of frame history entries.
// It starts at 10 and is 64 bits wide: it does not run out however long a
// reader browses.
std::uint64_t NextFrameSequence();

class TFrameBase {
public:
    TFrameBase(TFrameBase* owner, TFrameSet* master) : owner_(owner), master_(master) {}
    TFrameBase(const TFrameBase&) = delete;
    TFrameBase& operator=(const TFrameBase&) = delete;
    virtual ~TFrameBase() = default;

    TFrameSet& Master() const { return *master_; }
    // The panel that holds this one: a set, or the frame of a nested set;
    // null for the top-level set.
    TFrameBase* Owner() const { return owner_; }
    void SetOwner(TFrameBase* owner) { owner_ = owner; }
    const platform::Rect& Bounds() const { return bounds_; }
    void SetBounds(const platform::Rect& bounds) { bounds_ = bounds; }
    // The width of the panel's lowered outer bevel (0: none).
    int Bevel() const { return bevel_; }
    void SetBevel(int width) { bevel_ = width; }
    // The panel's top-left corner in the frame viewer's coordinates.
    platform::Rect ViewerBounds() const;
    bool Unloaded() const { return unloaded_; }

    virtual void CollectFrames() = 0;
    // The left button, in the panel's own coordinates.
    virtual void FrameMouseDown(int x, int y) = 0;
    virtual void FrameMouseMove(int x, int y) = 0;
    virtual void FrameMouseUp(int x, int y) = 0;
    // Whether this panel holds its borders: `first` and `last` say whether
    // its first and last edges are held.
    virtual bool CheckNoResize(bool& first, bool& last) = 0;
    virtual void LoadContent() = 0;
    // A negative position restores the position saved when unloaded.
    virtual void ReloadContent(std::int32_t position) = 0;
    virtual void UnloadContent() = 0;
    virtual void ComputeSizes(int left, int top, int height, int width) = 0;
    // Tells the toolkit where this panel's viewers go and whether they show.
    virtual void Arrange(bool visible) = 0;
    // The innermost panel under the point (the panel's coordinates) that
    // no viewer covers; null when the point is outside.
    virtual TFrameBase* PanelAt(int x, int y) = 0;
    // The lowered bevels to draw, in the frame viewer's coordinates.
    virtual void CollectBevels(std::vector<std::pair<platform::Rect, int>>& bevels) const = 0;

protected:
    // The set a mouse event is passed up to, with the point moved into its
    // coordinates; null at the top.
    TSubFrameSet* ParentSet(int& x, int& y) const;

    TFrameBase* owner_;
    TFrameSet* master_;
    platform::Rect bounds_;
    int bevel_ = 0;
    bool unloaded_ = false;
};

// One entry of a frame's history: the document, the nested set shown for
// it (none for a page), where the reader was, and its sequence number.
struct FrameHistoryEntry {
    std::string name;
    std::shared_ptr<TSubFrameSet> set;
    std::int32_t position = 0;
    std::uint64_t sequence = 0;
};

class TFrame : public TFrameBase {
public:
    // A FRAME of `parent` with its attributes (none: an empty frame);
    // `fileName` and `base` are the frame-set document's.
    TFrame(TSubFrameSet& parent, const TAttributeList* attributes, const std::string& fileName,
           const std::string& base);
    ~TFrame() override;

    TSubFrameSet& ParentSetOf() const { return *parent_; }
    const std::string& Source() const { return source_; }
    void SetSource(const std::string& source) { source_ = source; }
    const std::string& Destination() const { return destination_; }
    void SetDestination(const std::string& destination) { destination_ = destination; }
    const std::string& FrameName() const { return frameName_; }
    bool NoResize() const { return noResize_; }
    bool NoScroll() const { return noScroll_; }
    int MarginWidth() const { return marginWidth_; }
    int MarginHeight() const { return marginHeight_; }
    THTMLViewer* Viewer() const { return slot_ ? &slot_->Viewer() : nullptr; }
    FrameViewerSlot* Slot() const { return slot_.get(); }
    TSubFrameSet* NestedSet() const { return nested_.get(); }

    const std::deque<FrameHistoryEntry>& History() const { return history_; }
    int HistoryIndex() const { return historyIndex_; }

    // Shows a new document (or, with an empty URL, the same one at
    // `anchor`) in this frame; with `record`, the move goes into the
    // frame's history.  Errors restore the old Source and propagate.
    void ShowFrameURL(const std::string& url, const std::string& anchor, bool record);
    // Sizes and places a nested set in the whole frame.
    void ResizeNested();
    // Moves to the entry `index` of the frame's history.
    void MoveFrameHistory(int index);
    // Drops the entries newer than the current one; their nested sets go to
    // `dropped`.  The index becomes 0.
    void CutForward(std::vector<std::shared_ptr<TSubFrameSet>>& dropped);
    void ClearFrameHistory();
    bool RefersTo(const TSubFrameSet* set) const;

    void CollectFrames() override;
    void FrameMouseDown(int x, int y) override;
    void FrameMouseMove(int x, int y) override;
    void FrameMouseUp(int x, int y) override;
    bool CheckNoResize(bool& first, bool& last) override;
    void LoadContent() override;
    void ReloadContent(std::int32_t position) override;
    void UnloadContent() override;
    void ComputeSizes(int left, int top, int height, int width) override;
    void Arrange(bool visible) override;
    TFrameBase* PanelAt(int x, int y) override;
    void CollectBevels(std::vector<std::pair<platform::Rect, int>>& bevels) const override;

    // The area a viewer fills, in the frame's coordinates.
    platform::Rect ClientRect() const;

private:
    struct Resolved;
    Resolved Resolve(const std::string& name, bool expand) const;
    void CreateViewer();
    void DropViewer();
    void ShowInViewer(const Resolved& document, const std::string& anchor, bool jumpForMemory);
    void ShowErrorPage(const std::string& name);
    std::shared_ptr<TSubFrameSet> ReadNestedSet(const Resolved& document);
    void LoadNestedChildren();
    void DetachNestedSet();
    void AttachNestedSet(std::shared_ptr<TSubFrameSet> set);
    void StartFrameHistory(const std::string& name, std::int32_t position);
    void PushFrameHistory(const std::string& name, std::int32_t position, std::int32_t oldPosition);
    void AfterHistoryChange();
    void ShowNewDocument(const std::string& name, const std::string& anchor, bool record);
    void ShowPageInViewer(const Resolved& document, const std::string& name, const std::string& anchor, bool record);
    void ReplaceContent(const Resolved& document, const std::string& name, const std::string& anchor, bool frameSet);
    void FrameMetaRefresh(int delay, const std::string& url);
    void RefreshFired();
    void StopRefresh();

    TSubFrameSet* parent_;
    std::string source_;
    std::string destination_;
    std::string frameName_;
    bool noResize_ = false;
    bool noScroll_ = false;
    int marginWidth_ = 10;
    int marginHeight_ = 5;
    std::unique_ptr<FrameViewerSlot> slot_;
    std::shared_ptr<TSubFrameSet> nested_;
    std::deque<FrameHistoryEntry> history_;
    int historyIndex_ = 0;
    std::int32_t savedPosition_ = 0;
    std::unique_ptr<platform::Timer> refreshTimer_;
    std::string refreshFile_;
    std::string refreshUrl_;
};

class TSubFrameSet : public TFrameBase, public FrameSetTarget {
public:
    TSubFrameSet(TFrameBase* owner, TFrameSet* master);
    ~TSubFrameSet() override;

    const std::vector<std::unique_ptr<TFrameBase>>& Children() const { return children_; }
    const std::vector<int>& Dimensions() const { return dimensions_; }
    bool Rows() const { return rows_; }
    const std::vector<int>& Sizes() const { return sizes_; }
    int Total() const { return total_; }
    const std::vector<int>& Ends() const { return ends_; }
    bool BorderFixed(int border) const;
    int Inset() const { return inset_; }
    void SetInset(int inset) { inset_ = inset; }
    int FrameBorder() const { return frameBorder_; }
    const std::string& Base() const { return base_; }
    const std::string& BaseTarget() const { return baseTarget_; }
    void SetBaseTarget(const std::string& target) { baseTarget_ = target; }
    int RefreshDelay() const { return refreshDelay_; }
    void SetRefresh(const std::string& url, int delay);
    // The dotted line shown while a border is dragged (frame viewer
    // coordinates); empty when none.
    const platform::Rect& DragLine() const { return dragLine_; }

    // ---- FrameSetTarget: the reader builds the set through these.
    void TakeFrameSetAttributes(const TAttributeList& attributes) override;
    FrameSetTarget& AddSubFrameSet() override;
    void AddFrame(const TAttributeList& attributes, const std::string& fileName, const std::string& base) override;
    void FinishFrameSet(const ReadResult& page) override;
    // An empty frame (a page's single frame).
    TFrame& AddEmptyFrame();

    virtual void RefreshTimerFired();
    virtual void ClearFrames();
    void StartRefreshTimer();
    void StopRefreshTimer();
    // The frames of this set (and the sets inside) leave or join the
    // master set's frame-name list.
    void NamesLeave();
    void NamesReturn();
    // Places the children in the set's area as sized.
    void ApplySizes();

    void CollectFrames() override;
    void FrameMouseDown(int x, int y) override;
    void FrameMouseMove(int x, int y) override;
    void FrameMouseUp(int x, int y) override;
    bool CheckNoResize(bool& first, bool& last) override;
    void LoadContent() override;
    void ReloadContent(std::int32_t position) override;
    void UnloadContent() override;
    void ComputeSizes(int left, int top, int height, int width) override;
    void Arrange(bool visible) override;
    TFrameBase* PanelAt(int x, int y) override;
    void CollectBevels(std::vector<std::pair<platform::Rect, int>>& bevels) const override;

protected:
    bool NearOuterEdge(int x, int y) const;
    void SelectBorder(int x, int y);
    bool SplitShowing() const;

    std::vector<std::unique_ptr<TFrameBase>> children_;
    std::vector<int> dimensions_;
    bool rows_ = false;
    std::vector<int> sizes_;
    int total_ = 0;
    std::vector<int> ends_{0};
    std::vector<bool> fixedBorders_;
    int selectedBorder_ = 0;
    int inset_ = 0;
    int frameBorder_ = 2;
    std::string base_;
    std::string baseTarget_;
    std::string refreshUrl_;
    int refreshDelay_ = 0;
    std::unique_ptr<platform::Timer> refreshTimer_;
    std::string refreshFile_;
    platform::Rect dragLine_;
    int dragLow_ = 0;   // the span the dragged border may move in (set coordinates)
    int dragHigh_ = 0;
    bool splitShown_ = false;
};

class TFrameSet : public TSubFrameSet {
public:
    explicit TFrameSet(TFrameViewer& viewer);
    ~TFrameSet() override;

    TFrameViewer& FrameViewer() const { return viewer_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    void SetBase(const std::string& base) { base_ = base; }

    // ---- The frame-name list: upper-cased names, the first of each kept.
    void AddFrameName(const std::string& name, TFrame& frame);
    void RemoveFrameName(const TFrame& frame);
    TFrame* FindFrame(const std::string& name) const;
    const std::vector<std::pair<std::string, TFrame*>>& FrameNames() const { return names_; }

    // ---- Every viewer and every frame of the tree.
    const std::vector<THTMLViewer*>& Viewers() const { return viewers_; }
    void AddViewer(THTMLViewer& viewer) { viewers_.push_back(&viewer); }
    void RemoveViewer(THTMLViewer& viewer);
    const std::vector<TFrame*>& Frames() const { return frames_; }
    void AddCollectedFrame(TFrame& frame);
    int FramesMade() const { return framesMade_; }
    void CountFrame() { ++framesMade_; }
    // The single viewer, or the one that last had the focus.
    THTMLViewer* ActiveViewer() const;
    void SetActiveViewer(THTMLViewer* viewer) { activeViewer_ = viewer; }

    // ---- Loading.
    void LoadTopFile(const std::string& fileName, const std::string& anchor);
    int& LoadingDepth() { return loading_; }
    // Sizes and places the frames for the set's bounds when they changed.
    void ResizeFrames();
    void ForgetSize() { lastWidth_ = -1; lastHeight_ = -1; }
    void CutForwardHistories();

    // ---- The mouse over the panels (frame viewer coordinates).
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    FrameCursor Cursor() const { return cursor_; }
    void SetCursor(FrameCursor cursor) { cursor_ = cursor; }
    TSubFrameSet* Dragged() const { return dragged_; }
    void SetDragged(TSubFrameSet* set) { dragged_ = set; }
    // The drag line of the set being dragged; empty when none.
    platform::Rect DragLineShown() const { return dragged_ != nullptr ? dragged_->DragLine() : platform::Rect{}; }

    void CollectFrames() override;
    void RefreshTimerFired() override;
    void ClearFrames() override;
    void FinishFrameSet(const ReadResult& page) override;

private:
    TFrameViewer& viewer_;
    std::string title_;
    std::string fileName_;
    std::vector<std::pair<std::string, TFrame*>> names_;
    std::vector<THTMLViewer*> viewers_;
    std::vector<TFrame*> frames_;
    TSubFrameSet* dragged_ = nullptr;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    int loading_ = 0;
    int framesMade_ = 0;
    THTMLViewer* activeViewer_ = nullptr;
    FrameCursor cursor_ = FrameCursor::Default;
};

}  // namespace quillery
