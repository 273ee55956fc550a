// One frame: its FRAME attributes, its document (a page in a viewer or a
// nested frame set), new documents shown in it, and its history.
#include <algorithm>
#include <filesystem>

#include "controls/frame_set.h"
#include "controls/frame_viewer.h"
#include "engine/htmlun2/link_names.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

// History entries get increasing numbers from this counter: the first call to NextFrameSequence
// gives 10, the next gives 11, and so on.
std::uint64_t frameSequence = 10;

// Normalizes by text alone, without touching the disk: "dir/sub/../page.htm" becomes
// "dir/page.htm".
std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

// The trailing slash is kept so a name can be appended directly: "dir/a.htm" gives "dir/", and a
// name with no slash gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

// A SRC made a full file name: against the document's BASE when it has one
// ("DosPath": the current folder), else against the document's folder.
std::string FrameSourceName(const std::string& name, const std::string& fileName, const std::string& base,
                            const std::string& serverRoot) {
    // An empty result, one starting with '/', or one containing any colon is returned unchanged.
    // Otherwise, with no BASE and fileName "/docs/a.htm", the name "b.htm" becomes "/docs/b.htm".
    const std::string expanded = ExpandHtmlName(name, serverRoot);
    if (expanded.empty() || expanded.front() == '/' || expanded.find(':') != std::string::npos) return expanded;
    // std::filesystem::absolute resolves the name against the process's current folder.
    if (LowerAscii(base) == "dospath") return Normal(std::filesystem::absolute(expanded).string());
    if (!base.empty()) return Normal(FolderOf(HtmlToDosName(base)) + expanded);
    return Normal(FolderOf(fileName) + expanded);
}

// Counts one frame being loaded inside another while it lives.
class LoadingScope {
public:
    // The destructor lowers the count again even when loading throws, so the depth returns to its
    // earlier value on every exit path.
    explicit LoadingScope(int& depth) : depth_(depth) { ++depth_; }
    ~LoadingScope() { --depth_; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    int& depth_;
};

}  // namespace

// Post-increment: the caller gets the current value and the counter moves on by one.
std::uint64_t NextFrameSequence() { return frameSequence++; }

// How a frame's document is reached: a picture, a text file, or a page by
// name or from a request event.
struct TFrame::Resolved {
    bool image = false;
    bool text = false;
    std::string name;
    RequestedSource request;
    // Turns the request into a frame-set source, with the resolved name attached.
    FrameSetSource Source() const { return request.AsFrameSetSource(name); }
};

TFrame::TFrame(TSubFrameSet& parent, const TAttributeList* attributes, const std::string& fileName,
               const std::string& base)
    : TFrameBase(&parent, &parent.Master()), parent_(&parent) {
    // The bevel always comes from the parent. With no attribute list the frame keeps its defaults
    // and is not registered by name.
    bevel_ = parent.FrameBorder();
    if (attributes == nullptr) return;
    TFrameViewer& viewer = Master().FrameViewer();
    for (const auto& attribute : *attributes) {
        switch (attribute->Which) {
        case NameSy: frameName_ = attribute->Name; break;
        case SrcSy: {
            // The anchor is kept apart in destination_. With request events the name is kept as
            // written; otherwise it is made a full file name at this point.
            auto [name, anchor] = SplitAnchor(TrimBlanks(attribute->Name));
            destination_ = anchor;
            source_ = viewer.UsesRequestEvents() ? name
                                                 : FrameSourceName(name, fileName, base, viewer.ServerRoot());
            break;
        }
        case NoResizeSy: noResize_ = true; break;
        // Only "no", in any case, turns scrolling off; every other value leaves it on.
        case ScrollingSy: noScroll_ = LowerAscii(attribute->Name) == "no"; break;
        case MarginWidthSy: marginWidth_ = attribute->Value; break;
        case MarginHeightSy: marginHeight_ = attribute->Value; break;
        default: break;
        }
    }
    Master().AddFrameName(frameName_, *this);
}

TFrame::~TFrame() = default;

platform::Rect TFrame::ClientRect() const {
    // The rect is inset by the bevel on each side and clamped to zero: bounds 100x50 with bevel 2
    // give {2, 2, 96, 46}.
    return {bevel_, bevel_, std::max(0, bounds_.width - 2 * bevel_), std::max(0, bounds_.height - 2 * bevel_)};
}

TFrame::Resolved TFrame::Resolve(const std::string& name, bool expand) const {
    TFrameViewer& viewer = Master().FrameViewer();
    Resolved document;
    const bool requests = viewer.UsesRequestEvents();
    // With request events, image and text detection is skipped, so every name goes through
    // RequestSource.
    document.image = IsImageFileName(name) && !requests;
    document.text = IsTextFileName(name) && !requests;
    if (!document.image && !document.text) document.request = viewer.RequestSource(name);
    if (document.request.found) {
        // A File request may rename the document, and its newName is then used; Buffer, Strings
        // and Stream keep the original name.
        document.name = document.request.kind == FrameSourceKind::File ? document.request.newName : name;
    } else {
        // Sources are full names already (made so when the frame was read or
        // the document opened, or a link expanded); only a relative one is
        // expanded.
        const bool relative = !name.empty() && name.front() != '/';
        document.name = expand && relative ? viewer.ExpandReference(name) : name;
    }
    return document;
}

// ---- The frame's viewer

void TFrame::CreateViewer() {
    slot_ = Master().FrameViewer().Toolkit().MakeViewer();
    THTMLViewer& viewer = slot_->Viewer();
    const platform::Rect client = ClientRect();
    // The viewer is given at least 1x1, even when the frame's client area is empty.
    viewer.SetSize(std::max(1, client.width), std::max(1, client.height));
    Master().FrameViewer().SetUpViewer(viewer, *this);
    viewer.OnMetaRefresh = [this](int delay, const std::string& url) { FrameMetaRefresh(delay, url); };
    Master().AddViewer(viewer);
}

void TFrame::DropViewer() {
    if (!slot_) return;
    THTMLViewer& viewer = slot_->Viewer();
    // Order: the frame viewer is told first, the viewer leaves the master's list, it is hidden
    // with an empty rect, and only then is the slot retired. After the move slot_ is empty, so a
    // second call returns at once.
    Master().FrameViewer().ViewerGone(viewer);
    Master().RemoveViewer(viewer);
    slot_->Place({}, false);
    Master().FrameViewer().Retire(std::move(slot_));
}

void TFrame::ShowInViewer(const Resolved& document, const std::string& anchor, bool jumpForMemory) {
    THTMLViewer& viewer = slot_->Viewer();
    if (document.image) {
        viewer.ShowImageFile(document.name);
        return;
    }
    if (document.text) {
        viewer.ShowTextFile(document.name + anchor);
        return;
    }
    const RequestedSource& request = document.request;
    // A name the request source did not find is shown as a file. The file case returns early
    // because its anchor is already part of the name; buffer, strings and stream documents have no
    // name, so they jump to the anchor separately.
    switch (request.found ? request.kind : FrameSourceKind::File) {
    case FrameSourceKind::Buffer: viewer.ShowHtmlBuffer(request.buffer); break;
    case FrameSourceKind::Strings: viewer.ShowHtmlStrings(*request.strings); break;
    case FrameSourceKind::Stream: viewer.ShowHtmlStream(*request.stream); break;
    default: viewer.ShowHtmlFile(document.name + anchor); return;
    }
    if (jumpForMemory) viewer.JumpToAnchor(anchor);
}

// The picture named never exists: the engine shows its missing-picture
// box with "Error" beside the text.
void TFrame::ShowErrorPage(const std::string& name) {
    slot_->Viewer().ShowHtmlBuffer("<p><img src=\"qw%&.bmp\" alt=\"Error\"> Can't load " + name);
}

// ---- Nested sets

std::shared_ptr<TSubFrameSet> TFrame::ReadNestedSet(const Resolved& document) {
    // The nested set covers the frame's full bounds, not the client rect, because a frame holding
    // a set has bevel 0.
    auto set = std::make_shared<TSubFrameSet>(this, &Master());
    set->SetBounds({0, 0, bounds_.width, bounds_.height});
    try {
        ReadFrameSet(*set, document.Source(), Master().FrameViewer().FrameSetReadHandlers(*set));
    } catch (...) {
        // Names registered by a partly read set are withdrawn before the error goes on.
        set->NamesLeave();
        throw;
    }
    return set;
}

void TFrame::ResizeNested() {
    if (!nested_) return;
    nested_->SetBounds({0, 0, bounds_.width, bounds_.height});
    nested_->ComputeSizes(0, 0, bounds_.height, bounds_.width);
    nested_->ApplySizes();
}

void TFrame::LoadNestedChildren() {
    ResizeNested();
    nested_->LoadContent();
    bool first = false;
    bool last = false;
    nested_->CheckNoResize(first, last);
    if (nested_->RefreshDelay() > 0) nested_->StartRefreshTimer();
}

void TFrame::DetachNestedSet() {
    if (!nested_) return;
    // The set is unloaded, its names withdrawn and it is hidden before the frame lets go. History
    // entries may still share it.
    nested_->UnloadContent();
    nested_->NamesLeave();
    nested_->Arrange(false);
    nested_.reset();
}

void TFrame::AttachNestedSet(std::shared_ptr<TSubFrameSet> set) {
    nested_ = std::move(set);
    // A frame holding a nested set shows no bevel of its own.
    bevel_ = 0;
    nested_->NamesReturn();
    ResizeNested();
    // -1 makes each frame in the set restore the position it saved when it was unloaded.
    nested_->ReloadContent(-1);
}

// ---- Loading

void TFrame::LoadContent() {
    TFrameSet& master = Master();
    // A frame with no source, or one already at the nesting limit, stays empty. This bounds a
    // frame set that includes itself.
    if (source_.empty() || master.LoadingDepth() >= kMaxLoadNesting) return;
    const Resolved document = Resolve(source_, true);
    // The depth stays raised for the whole try block, so frames loaded by a nested set count one
    // level deeper.
    const LoadingScope loading(master.LoadingDepth());
    try {
        // Pictures and text files are never frame sets; other sources are read with OnInclude to
        // decide.
        const bool frameSet = !document.image && !document.text &&
                              IsFrameSetSource(document.Source(), master.FrameViewer().OnInclude);
        if (frameSet) {
            // A tree already as large as it may grow leaves the frame empty.
            if (master.FramesMade() >= kMaxFramesInView) return;
            nested_ = ReadNestedSet(document);
            bevel_ = 0;
            StartFrameHistory(source_, 0);
            LoadNestedChildren();
        } else {
            CreateViewer();
            slot_->Viewer().SetBase(master.Base());
            ShowInViewer(document, destination_, true);
            StartFrameHistory(source_, slot_->Viewer().PositionCode());
        }
    } catch (const std::exception&) {
        // On any std::exception, a partly built set is retired, a viewer is made if the frame has
        // none, and that viewer shows the error page.
        if (nested_) Master().FrameViewer().Retire(std::move(nested_));
        nested_.reset();
        if (!slot_) CreateViewer();
        ShowErrorPage(document.name);
    }
}

void TFrame::ReloadContent(std::int32_t position) {
    unloaded_ = false;
    // A nested set reloads itself with the position given; only a frame with its own viewer
    // reloads a page.
    if (!source_.empty() && nested_) {
        nested_->ReloadContent(position);
        bool first = false;
        bool last = false;
        nested_->CheckNoResize(first, last);
        return;
    }
    if (!slot_) return;
    THTMLViewer& viewer = slot_->Viewer();
    // The sound hook is put back here, because UnloadContent cleared it.
    viewer.OnSoundRequest = Master().FrameViewer().OnSoundRequest;
    viewer.SetBase(Master().Base());
    const Resolved document = Resolve(source_, true);
    try {
        ShowInViewer(document, "", false);
    } catch (const std::exception&) {
        // A picture or text file that fails leaves the viewer as it is; only pages get the error
        // page.
        if (!document.image && !document.text) ShowErrorPage(document.name);
    }
    // Any negative position means the one saved by UnloadContent.
    viewer.RestorePosition(position < 0 ? savedPosition_ : position);
}

void TFrame::UnloadContent() {
    StopRefresh();
    if (nested_) nested_->UnloadContent();
    if (slot_) {
        THTMLViewer& viewer = slot_->Viewer();
        // The position is saved before ClearDocument, so a later ReloadContent(-1) can restore it.
        savedPosition_ = viewer.PositionCode();
        // Taken first: clearing the page asks for silence, and the sound
        // playing may be the new document's.
        viewer.OnSoundRequest = nullptr;
        viewer.ClearDocument();
    }
    unloaded_ = true;
}

void TFrame::CollectFrames() {
    Master().AddCollectedFrame(*this);
    if (nested_) nested_->CollectFrames();
}

bool TFrame::CheckNoResize(bool& first, bool& last) {
    // A frame is one cell, so both its first and last edges follow its own NORESIZE.
    first = noResize_;
    last = noResize_;
    return noResize_;
}

void TFrame::ComputeSizes(int left, int top, int height, int width) {
    // A frame with only a viewer has nothing to size here; its viewer is placed in Arrange.
    if (nested_) nested_->ComputeSizes(left, top, height, width);
}

void TFrame::Arrange(bool visible) {
    if (slot_) {
        platform::Rect client = ClientRect();
        const platform::Rect origin = ViewerBounds();
        // ClientRect is relative to the frame, so it is shifted by the frame's viewer origin to
        // get the viewer's placement.
        client.x += origin.x;
        client.y += origin.y;
        slot_->Place(client, visible);
    }
    if (nested_) nested_->Arrange(visible);
}

TFrameBase* TFrame::PanelAt(int x, int y) {
    // x and y are relative to the frame. A point outside gives nullptr; inside, a nested set's
    // panel takes precedence over the frame itself.
    if (x < 0 || y < 0 || x >= bounds_.width || y >= bounds_.height) return nullptr;
    if (nested_) {
        if (TFrameBase* panel = nested_->PanelAt(x, y)) return panel;
    }
    return this;
}

void TFrame::CollectBevels(std::vector<std::pair<platform::Rect, int>>& bevels) const {
    // Only a frame with a visible bevel is recorded.
    if (bevel_ > 0) bevels.emplace_back(ViewerBounds(), bevel_);
    if (nested_) nested_->CollectBevels(bevels);
}

// ---- New documents

void TFrame::ShowFrameURL(const std::string& url, const std::string& anchor, bool record) {
    const std::string old = source_;
    // An empty URL keeps the current source, so only the anchor changes.
    source_ = url.empty() ? old : url;
    try {
        // For the same source, ignoring case, the page only jumps to the anchor, and a history
        // entry is added only when the position actually moved. A frame without a viewer does
        // nothing.
        if (SameIgnoringCase(source_, old)) {
            if (!slot_) return;
            THTMLViewer& viewer = slot_->Viewer();
            const std::int32_t oldPosition = viewer.PositionCode();
            viewer.JumpToAnchor(anchor);
            if (record && viewer.PositionCode() != oldPosition)
                PushFrameHistory(source_, viewer.PositionCode(), oldPosition);
            return;
        }
        ShowNewDocument(source_, anchor, record);
    } catch (...) {
        // On failure source_ goes back to the old value, so it still names the document that is
        // shown.
        source_ = old;
        throw;
    }
}

void TFrame::ShowNewDocument(const std::string& name, const std::string& anchor, bool record) {
    TFrameViewer& frameViewer = Master().FrameViewer();
    const Resolved document = Resolve(name, false);
    // A missing file is said before anything changes: the frame keeps its
    // page and its history.
    if (!document.request.found || document.request.kind == FrameSourceKind::File) RequireFile(document.name);
    bool frameSet = false;
    if (!document.image && !document.text) {
        try {
            // A source that cannot be read to decide its kind becomes an EInOutError naming the
            // document.
            frameSet = IsFrameSetSource(document.Source(), frameViewer.OnInclude);
        } catch (const std::exception&) {
            throw EInOutError("Can't load: " + document.name);
        }
    }
    // An existing viewer is reused for a page; a frame set, or a frame without a viewer, has its
    // content replaced.
    if (slot_ && !frameSet) ShowPageInViewer(document, name, anchor, record);
    else ReplaceContent(document, name, anchor, frameSet);
}

// The frame's viewer shows the new page.  In a set of one viewer the page
// becomes the top-level document and the top-level history records it.
void TFrame::ShowPageInViewer(const Resolved& document, const std::string& name, const std::string& anchor,
                              bool record) {
    TFrameSet& master = Master();
    THTMLViewer& viewer = *Viewer();
    const std::int32_t oldPosition = viewer.PositionCode();
    // The old file, title and position are taken before ShowInViewer replaces them, so the page
    // history can record the previous page.
    const std::string oldFile = master.FileName();
    const std::string oldTitle = master.Title();
    ShowInViewer(document, anchor, true);
    // With several viewers the frame's own history records the change; the entry being left keeps
    // oldPosition.
    if (master.Viewers().size() > 1 && record) PushFrameHistory(name, viewer.PositionCode(), oldPosition);
    viewer.SetBase(master.Base());
    if (master.Viewers().size() == 1 && record) {
        master.SetFileName(viewer.DocumentFile());
        master.SetTitle(viewer.DocumentTitle());
        master.SetBase(viewer.Base());
        master.SetBaseTarget(viewer.BaseTarget());
        master.FrameViewer().PushPageHistory(oldFile, oldTitle, oldPosition);
    }
}

// A new viewer or a new nested set takes the frame: the old ones leave.
void TFrame::ReplaceContent(const Resolved& document, const std::string& name, const std::string& anchor,
                            bool frameSet) {
    TFrameSet& master = Master();
    // The old position is read before DropViewer hides and retires the viewer.
    const std::int32_t oldPosition = slot_ ? slot_->Viewer().PositionCode() : 0;
    DropViewer();
    DetachNestedSet();
    if (frameSet) {
        nested_ = ReadNestedSet(document);
        bevel_ = 0;
        LoadNestedChildren();
        PushFrameHistory(name, 0, oldPosition);
    } else {
        // The border is restored here because a nested set had set it to 0.
        bevel_ = parent_->FrameBorder();
        CreateViewer();
        ShowInViewer(document, anchor, true);
        PushFrameHistory(name, slot_->Viewer().PositionCode(), 0);
        slot_->Viewer().SetBase(master.Base());
        if (!anchor.empty()) slot_->Viewer().JumpToAnchor(anchor);
    }
}

// ---- History

void TFrame::AfterHistoryChange() {
    Master().CollectFrames();
    Master().FrameViewer().FireHistoryChange();
}

void TFrame::StartFrameHistory(const std::string& name, std::int32_t position) {
    // history_ gains entries at the front, so index 0 is always the newest and historyIndex_
    // counts back from it. Starting a history neither cuts forward entries nor saves an old
    // position.
    historyIndex_ = 0;
    history_.push_front(FrameHistoryEntry{name, nested_, position, NextFrameSequence()});
    AfterHistoryChange();
}

void TFrame::PushFrameHistory(const std::string& name, std::int32_t position, std::int32_t oldPosition) {
    // The entry being left records where its page was left, before newer entries are cut.
    if (!history_.empty()) history_[static_cast<std::size_t>(historyIndex_)].position = oldPosition;
    // Every frame under the master drops the entries ahead of its current index, not just this
    // one.
    Master().CutForwardHistories();
    historyIndex_ = 0;
    history_.push_front(FrameHistoryEntry{name, nested_, position, NextFrameSequence()});
    AfterHistoryChange();
}

void TFrame::CutForward(std::vector<std::shared_ptr<TSubFrameSet>>& dropped) {
    // Entries 0 to historyIndex_-1 lie ahead of the current one: with index 2, two entries go, and
    // their sets are handed to the caller in dropped.
    for (int i = 0; i < historyIndex_; ++i) dropped.push_back(std::move(history_[static_cast<std::size_t>(i)].set));
    history_.erase(history_.begin(), history_.begin() + historyIndex_);
    historyIndex_ = 0;
}

void TFrame::ClearFrameHistory() {
    for (auto& entry : history_)
        if (entry.set && entry.set != nested_) Master().FrameViewer().Retire(std::move(entry.set));
    history_.clear();
    historyIndex_ = 0;
}

bool TFrame::RefersTo(const TSubFrameSet* set) const {
    // Lets a set be kept while any history entry of this frame still points at it.
    return std::any_of(history_.begin(), history_.end(), [set](const auto& entry) { return entry.set.get() == set; });
}

void TFrame::MoveFrameHistory(int index) {
    // The current index and any index out of range are ignored.
    if (index == historyIndex_ || index < 0 || static_cast<std::size_t>(index) >= history_.size()) return;
    StopRefresh();
    // The position being left is saved into its entry before the content changes.
    if (slot_) history_[static_cast<std::size_t>(historyIndex_)].position = slot_->Viewer().PositionCode();
    DetachNestedSet();
    // The entry is copied because showing a page below can add to history_, which would invalidate
    // a reference into it.
    const FrameHistoryEntry entry = history_[static_cast<std::size_t>(index)];
    if (entry.set) {
        DropViewer();
        AttachNestedSet(entry.set);
    } else {
        if (!slot_) {
            bevel_ = parent_->FrameBorder();
            CreateViewer();
        }
        if (entry.name != source_ || Viewer()->DocumentFile().empty()) {
            // source_ is cleared so ShowFrameURL sees a new name and loads it, rather than only
            // jumping to an anchor.
            source_.clear();
            ShowFrameURL(entry.name, "", false);
        }
        Viewer()->RestorePosition(entry.position);
    }
    source_ = entry.name;
    historyIndex_ = index;
    AfterHistoryChange();
}

// ---- META refresh of a page in the frame

// Only with META refresh on, and only to a file that exists (relative to
// the page's folder).
void TFrame::FrameMetaRefresh(int delay, const std::string& url) {
    TFrameViewer& viewer = Master().FrameViewer();
    if (!viewer.MetaRefreshOption || !slot_) return;
    // The anchor is dropped, and a relative name is taken against the current page's folder.
    std::string name = SplitAnchor(HtmlToDosName(TrimBlanks(url))).first;
    if (!name.empty() && name.front() != '/') name = FolderOf(slot_->Viewer().DocumentFile()) + name;
    std::error_code error;
    if (name.empty() || !std::filesystem::is_regular_file(name, error)) return;
    refreshUrl_ = Normal(name);
    refreshFile_ = slot_->Viewer().DocumentFile();
    // The timer is made once and reused for later refreshes.
    if (!refreshTimer_) {
        refreshTimer_ = viewer.Toolkit().MakeTimer();
        refreshTimer_->SetAction([this] { RefreshFired(); });
    }
    // The delay is in seconds and the interval in milliseconds: a delay of 5 gives 5000.
    refreshTimer_->SetInterval(delay * 1000);
    refreshTimer_->SetEnabled(true);
}

void TFrame::RefreshFired() {
    // The refresh runs once: the timer is stopped before anything else.
    StopRefresh();
    // A frame unloaded since the refresh was set does not load anything.
    if (unloaded_) return;
    TFrameViewer& viewer = Master().FrameViewer();
    try {
        // In a set with a single viewer the target becomes the top-level document; otherwise it
        // replaces only this frame's content.
        if (Master().Viewers().size() == 1) viewer.LoadDocument(refreshUrl_);
        else ShowFrameURL(refreshUrl_, "", true);
    } catch (const std::exception&) {
        // The document went away since the refresh was announced.
    }
    viewer.Arrange();
}

void TFrame::StopRefresh() {
    if (refreshTimer_) refreshTimer_->SetEnabled(false);
}

}  // namespace quillery
