// The frame viewer: documents, link targets, busy tracking, properties
// handed to the viewers, and what is forwarded to the active viewer.
#include "controls/frame_viewer.h"

#include <algorithm>
#include <filesystem>

#include "controls/meta_refresh.h"
#include "engine/htmlun2/link_names.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

// Equality after LowerAscii, so only ASCII letters fold.
bool SameIgnoringCase(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

// Keeps the trailing slash: "a/b.htm" gives "a/". A name with no slash gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// A source that was not found falls back to reading fileName as a file. The buffer, strings and
// stream are copied whether or not anything was found.
FrameSetSource RequestedSource::AsFrameSetSource(const std::string& fileName) const {
    FrameSetSource source;
    source.kind = found ? kind : FrameSourceKind::File;
    source.fileName = fileName;
    source.buffer = buffer;
    source.strings = strings;
    source.stream = stream;
    return source;
}

// RAII busy marker. Setting reportedBusy_ together with ownBusy_ stops UpdateBusy from reporting
// the same state a second time while the scope is open. The destructor clears both and reports
// false, on exceptions too.
TFrameViewer::OwnBusy::OwnBusy(TFrameViewer& viewer) : viewer_(viewer) {
    viewer_.ownBusy_ = true;
    viewer_.reportedBusy_ = true;
    if (viewer_.OnProcessing) viewer_.OnProcessing(true);
}

TFrameViewer::OwnBusy::~OwnBusy() {
    viewer_.ownBusy_ = false;
    viewer_.reportedBusy_ = false;
    if (viewer_.OnProcessing) viewer_.OnProcessing(false);
}

TFrameViewer::TFrameViewer(FrameToolkit& toolkit) : toolkit_(toolkit), current_(MakeSet()) {}

// The sets go before the viewers they hold reach back here.
TFrameViewer::~TFrameViewer() {
    // Follows the same retired order as FreeRetired: sets and panels first, the slots that own the
    // viewer widgets last.
    history_.clear();
    current_.reset();
    retiredSets_.clear();
    retiredPanels_.clear();
    retiredSlots_.clear();
}

std::shared_ptr<TFrameSet> TFrameViewer::MakeSet() {
    auto set = std::make_shared<TFrameSet>(*this);
    // Each set starts with the viewer's current bounds, so a set built after SetSize already has
    // the right area.
    set->SetBounds({0, 0, width_, height_});
    return set;
}

// Retired sets, panels and slots are dropped only here. This happens at the start of the next load
// or link click, never at the moment they are retired.
void TFrameViewer::FreeRetired() {
    retiredSets_.clear();
    retiredPanels_.clear();
    retiredSlots_.clear();
}

const std::string& TFrameViewer::DocumentFile() const { return current_->FileName(); }
const std::string& TFrameViewer::DocumentTitle() const { return current_->Title(); }

// ---- Documents

void TFrameViewer::OpenFile(const std::string& fileName) {
    // A request while busy is ignored without an error. The file check uses the name without its
    // anchor and runs before anything is loaded.
    if (Busy()) return;
    const std::string name = SplitAnchor(fileName).first;
    RequireFile(name);
    LoadDocument(fileName);
}

void TFrameViewer::OpenImageFile(const std::string& fileName) {
    // Names that IsImageFileName rejects are ignored.
    if (IsImageFileName(fileName)) OpenFile(fileName);
}

void TFrameViewer::LoadDocument(const std::string& fileName) {
    const OwnBusy busy(*this);
    FreeRetired();
    const auto [name, anchor] = SplitAnchor(fileName);
    // The busy list belongs to the viewers about to be replaced or reloaded, so it starts empty
    // for this load.
    busyViewers_.clear();
    StopSound();
    // A scroll position goes into history only when the set has exactly one viewer; otherwise 0 is
    // recorded.
    const auto singlePosition = [](const TFrameSet& set) {
        return set.Viewers().size() == 1 ? set.Viewers().front()->PositionCode() : 0;
    };
    // With request events the names are compared as given. Otherwise the name is made absolute and
    // normalised, so "docs/../a.htm" matches the absolute "a.htm" already shown. The comparison
    // ignores case.
    const std::string compared = UsesRequestEvents() ? name : std::filesystem::absolute(name).lexically_normal().string();
    // Same document, as in an anchor jump: it reloads into the current set, and history records
    // that set again with the old position.
    if (!current_->FileName().empty() && SameIgnoringCase(compared, current_->FileName())) {
        const std::int32_t position = singlePosition(*current_);
        current_->LoadTopFile(name, anchor);
        PushSameSetHistory(position);
        Arrange();
        return;
    }
    // The new set is built before the old one is touched. If reading fails, it is hidden and
    // retired, and the document shown stays as it was.
    std::shared_ptr<TFrameSet> fresh = MakeSet();
    try {
        fresh->LoadTopFile(name, anchor);
    } catch (...) {
        fresh->Arrange(false);
        Retire(std::move(fresh));
        throw;
    }
    // The position is taken from the old set before UnloadContent clears it.
    const std::int32_t position = singlePosition(*current_);
    std::shared_ptr<TFrameSet> old = current_;
    // The sound was stopped before the new document was read; the one it
    // started since plays on while the old set is taken down.
    keepSound_ = true;
    try {
        old->UnloadContent();
    } catch (...) {
        keepSound_ = false;
        throw;
    }
    // keepSound_ is reset on both paths, so later unloads stop sound again.
    keepSound_ = false;
    old->Arrange(false);
    current_ = fresh;
    Arrange();
    // The old set goes into history only after the new one is current and arranged.
    PushFrameSetHistory(old, position);
}

void TFrameViewer::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    current_->SetBounds({0, 0, width, height});
    // Bounds are set first, then the frames are resized inside them, then everything is shown and
    // repainted.
    current_->ResizeFrames();
    Arrange();
}

void TFrameViewer::Arrange() {
    current_->Arrange(true);
    toolkit_.PanelsChanged();
}

// ---- Request events

bool TFrameViewer::UsesRequestEvents() const {
    // Any one handler switches every name lookup to request mode. This affects the comparison in
    // LoadDocument and the expansion in FrameHotSpotClick.
    return OnStringsRequest || OnStreamRequest || OnBufferRequest || OnFileRequest;
}

// Only the first handler that is set is asked, in the order strings, stream, buffer, file. A null
// or empty answer leaves found false.
RequestedSource TFrameViewer::RequestSource(const std::string& name) const {
    RequestedSource source;
    if (OnStringsRequest) {
        source.strings = OnStringsRequest(name);
        source.found = source.strings != nullptr;
        source.kind = FrameSourceKind::Strings;
    } else if (OnStreamRequest) {
        source.stream = OnStreamRequest(name);
        source.found = source.stream != nullptr;
        source.kind = FrameSourceKind::Stream;
    } else if (OnBufferRequest) {
        source.buffer = OnBufferRequest(name);
        source.found = !source.buffer.empty();
        source.kind = FrameSourceKind::Buffer;
    } else if (OnFileRequest) {
        source.newName = OnFileRequest(name);
        source.found = !source.newName.empty();
        source.kind = FrameSourceKind::File;
    }
    return source;
}

// ---- Viewers

void TFrameViewer::SetUpViewer(THTMLViewer& viewer, TFrame& frame) {
    // The FrameBorder value of the frame's master decides whether the viewer gets a border.
    if (frame.Master().FrameBorder() == 0) viewer.SetBorder(BorderStyle::NoFrame);
    // These handlers hold this, the viewer and the frame by reference, so they are valid only
    // while all three live.
    viewer.OnHotSpotClick = [this, &viewer, &frame](const std::string& src, bool& handled) {
        FrameHotSpotClick(viewer, frame, src, handled);
    };
    viewer.OnHotSpotCovered = [this, &viewer](const std::string& src) { FrameHotSpotCovered(viewer, src); };
    if (frame.NoScroll()) viewer.SetScrollBars(ScrollStyle::NoBars);
    viewer.SetDefBackground(defBackground_);
    viewer.SetViewImages(viewImages_);
    viewer.SetImageCacheCount(imageCacheCount_);
    viewer.SetNoSelect(noSelect_);
    viewer.SetDefFontColor(defFontColor_);
    viewer.SetDefHotSpotColor(defHotSpotColor_);
    viewer.SetDefFontSize(defFontSize_);
    viewer.SetDefFontName(defFontName_);
    viewer.SetDefPreFontName(defPreFontName_);
    viewer.SetHistoryMaxCount(historyMaxCount_);
    viewer.SetCharSet(charSet_);
    viewer.SetServerRoot(serverRoot_);
    viewer.PrintMarginLeft = PrintMarginLeft;
    viewer.PrintMarginRight = PrintMarginRight;
    viewer.PrintMarginTop = PrintMarginTop;
    viewer.PrintMarginBottom = PrintMarginBottom;
    // User handlers are copied at setup. Later changes reach existing viewers only through
    // ViewerEventsChanged.
    viewer.OnInclude = OnInclude;
    viewer.OnSoundRequest = OnSoundRequest;
    viewer.OnMouseDown = OnMouseDown;
    viewer.OnMouseMove = OnMouseMove;
    viewer.OnMouseUp = OnMouseUp;
    viewer.SetMarginWidth(frame.MarginWidth());
    viewer.SetMarginHeight(frame.MarginHeight());
    // Child busy state goes to ChildProcessing, not straight to the user's OnProcessing, so the
    // frame viewer reports one combined state.
    viewer.OnProcessing = [this, &viewer](bool on) { ChildProcessing(viewer, on); };
    viewer.OnEnter = [&frame, &viewer] { frame.Master().SetActiveViewer(&viewer); };
    viewer.OnFormSubmit = OnFormSubmit;
    viewer.OnBitmapRequest = OnBitmapRequest;
    viewer.OnImageRequest = OnImageRequest;
    viewer.OnMeta = OnMeta;
    viewer.OnScript = OnScript;
    viewer.OnPrintHeader = OnPrintHeader;
    viewer.OnPrintFooter = OnPrintFooter;
    viewer.OnImageClick = OnImageClick;
    viewer.OnImageOver = OnImageOver;
    viewer.OnObjectClick = OnObjectClick;
    viewer.OnRightClick = OnRightClick;
}

// Refreshes eleven handlers on the current set's viewers only. OnInclude, OnSoundRequest and the
// mouse handlers keep whatever they were given at setup.
void TFrameViewer::ViewerEventsChanged() {
    ForEachViewer([this](THTMLViewer& viewer) {
        viewer.OnFormSubmit = OnFormSubmit;
        viewer.OnBitmapRequest = OnBitmapRequest;
        viewer.OnImageRequest = OnImageRequest;
        viewer.OnMeta = OnMeta;
        viewer.OnScript = OnScript;
        viewer.OnPrintHeader = OnPrintHeader;
        viewer.OnPrintFooter = OnPrintFooter;
        viewer.OnImageClick = OnImageClick;
        viewer.OnImageOver = OnImageOver;
        viewer.OnObjectClick = OnObjectClick;
        viewer.OnRightClick = OnRightClick;
    });
}

void TFrameViewer::ForEachViewer(const std::function<void(THTMLViewer&)>& apply) {
    for (THTMLViewer* viewer : current_->Viewers()) apply(*viewer);
}

void TFrameViewer::ViewerGone(THTMLViewer& viewer) {
    // Stops a viewer that is going away from keeping the frame viewer busy.
    std::erase(busyViewers_, &viewer);
    UpdateBusy();
}

FrameSetHandlers TFrameViewer::FrameSetReadHandlers(TSubFrameSet& set) {
    FrameSetHandlers handlers;
    handlers.Include = OnInclude;
    handlers.Script = OnScript;
    handlers.Sound = OnSoundRequest;
    // The set is captured so that a refresh META sets the refresh on the frameset that was being
    // read.
    handlers.Meta = [this, &set](const std::string& httpEquiv, const std::string& name, const std::string& content) {
        FrameSetMeta(set, httpEquiv, name, content);
    };
    return handlers;
}

void TFrameViewer::FrameSetMeta(TSubFrameSet& set, const std::string& httpEquiv, const std::string& name,
                                const std::string& content) {
    // The user's OnMeta always sees the tag first. A refresh is set up only when MetaRefreshOption
    // is on, the http-equiv is "refresh" in any case, and the content decodes.
    if (OnMeta) OnMeta(httpEquiv, name, content);
    if (!MetaRefreshOption || LowerAscii(httpEquiv) != "refresh") return;
    int delay = 0;
    std::string url;
    if (DecodeMetaRefresh(content, delay, url)) set.SetRefresh(url, delay);
}

// ---- Links

std::string TFrameViewer::ActiveTarget() const {
    // The lookup order is the hot spot's target, then the viewer's base target, then the base
    // target of the set holding the viewer's frame. With no active viewer the target is empty.
    const THTMLViewer* viewer = ActiveViewer();
    if (viewer == nullptr) return "";
    if (!viewer->HotSpotTarget().empty()) return viewer->HotSpotTarget();
    if (!viewer->BaseTarget().empty()) return viewer->BaseTarget();
    for (const TFrame* frame : current_->Frames())
        if (frame->Viewer() == viewer) return frame->ParentSetOf().BaseTarget();
    return "";
}

std::string TFrameViewer::ActiveBase() const {
    const THTMLViewer* viewer = ActiveViewer();
    if (viewer == nullptr) return "";
    if (!viewer->Base().empty()) return viewer->Base();
    for (const TFrame* frame : current_->Frames())
        if (frame->Viewer() == viewer) return frame->ParentSetOf().Base();
    return "";
}

// Example with no active viewer: current file "/site/index.htm" and name "pics/../a.htm" give
// "/site/" + "pics/../a.htm", normalised to "/site/a.htm". A result starting with '/' after
// server-root expansion is returned unchanged, and so is any name when the base is "dospath".
std::string TFrameViewer::ExpandReference(const std::string& name) const {
    std::string reference = ExpandHtmlName(TrimBlanks(name), serverRoot_);
    if (!reference.empty() && reference.front() == '/') return reference;
    const std::string base = ActiveBase();
    if (SameIgnoringCase(base, "dospath")) return reference;
    if (!base.empty()) reference = HtmlToDosName(base) + reference;
    else if (const THTMLViewer* viewer = ActiveViewer()) return viewer->ExpandReference(reference);
    else reference = FolderOf(current_->FileName()) + reference;
    return std::filesystem::path(reference).lexically_normal().string();
}

void TFrameViewer::FrameHotSpotClick(THTMLViewer& sender, TFrame& frame, const std::string& src, bool& handled) {
    if (Busy()) {
        // Marking the click handled while busy keeps the viewer from following the link itself.
        handled = true;
        return;
    }
    FreeRetired();
    // The clicked viewer is the active one: it took the focus with the press.
    frame.Master().SetActiveViewer(&sender);
    // Stored before OnHotSpotTargetClick runs, so that handler can read the URL and the target.
    clickedUrl_ = src;
    clickedTarget_ = ActiveTarget();
    const std::string target = clickedTarget_;
    if (OnHotSpotTargetClick) {
        OnHotSpotTargetClick(target, src, handled);
        if (handled) return;
    }
    handled = true;
    TFrameBase* destination = nullptr;
    // The order matters. An empty target or "_self" means the clicked frame. A frame whose name
    // matches wins over "_top" and "_parent". "_top" means the whole set. "_parent" climbs to the
    // first owner that is a frame or a frameset. Any other name goes to OnBlankWindowRequest and
    // loads nothing.
    if (target.empty() || SameIgnoringCase(target, "_self")) {
        destination = &frame;
    } else if (TFrame* named = current_->FindFrame(target)) {
        destination = named;
    } else if (SameIgnoringCase(target, "_top")) {
        destination = current_.get();
    } else if (SameIgnoringCase(target, "_parent")) {
        destination = frame.Owner();
        while (destination != nullptr && dynamic_cast<TFrame*>(destination) == nullptr &&
               dynamic_cast<TFrameSet*>(destination) == nullptr)
            destination = destination->Owner();
    } else {
        if (OnBlankWindowRequest) OnBlankWindowRequest(target, src);
        return;
    }
    if (destination == nullptr) return;
    auto [name, anchor] = SplitAnchor(src);
    // Outside request mode, names are expanded against the clicked viewer.
    if (!name.empty() && !UsesRequestEvents()) name = sender.ExpandReference(name);
    const OwnBusy busy(*this);
    auto* frameDestination = dynamic_cast<TFrame*>(destination);
    // In a document with a single viewer, a link to a different file replaces the whole document
    // through LoadDocument instead of loading into the frame, so the top document and its history
    // change.
    if (frameDestination != nullptr && current_->Viewers().size() == 1 && !name.empty() &&
        !SameIgnoringCase(name, current_->FileName()))
        frameDestination = nullptr;
    if (frameDestination != nullptr) {
        frameDestination->ShowFrameURL(name, anchor, true);
    } else {
        // A missing page is said before the document shown is touched.
        if (!name.empty() && !UsesRequestEvents()) RequireFile(name);
        LoadDocument(name + anchor);
    }
    Arrange();
}

void TFrameViewer::FrameHotSpotCovered(THTMLViewer& sender, const std::string& src) {
    if (OnHotSpotTargetCovered) OnHotSpotTargetCovered(sender.HotSpotTarget(), src);
}

// ---- Busy

void TFrameViewer::ChildProcessing(THTMLViewer& sender, bool on) {
    // Erasing first means a viewer appears at most once, whether it turns on or off.
    std::erase(busyViewers_, &sender);
    if (on) busyViewers_.push_back(&sender);
    UpdateBusy();
}

void TFrameViewer::UpdateBusy() {
    const bool busy = Busy();
    // OnProcessing fires only when the combined state changes.
    if (busy == reportedBusy_) return;
    reportedBusy_ = busy;
    if (OnProcessing) OnProcessing(busy);
}

// ---- The active viewer

bool TFrameViewer::FindText(const std::string& text, bool matchCase) {
    THTMLViewer* viewer = ActiveViewer();
    return viewer != nullptr && viewer->FindText(text, matchCase);
}

void TFrameViewer::SelectAllText() {
    if (THTMLViewer* viewer = ActiveViewer()) viewer->SelectAllText();
}

void TFrameViewer::CopySelection() {
    THTMLViewer* viewer = ActiveViewer();
    if (viewer == nullptr) return;
    const int length = viewer->SelTextLength();
    if (length <= 0) return;
    // The size check comes before anything is copied; an empty selection copies nothing.
    if (length > kMaxCopyLength) throw EBufferTooSmall();
    viewer->CopySelection();
}

void TFrameViewer::SetCaretPos(int index) {
    if (THTMLViewer* viewer = ActiveViewer()) viewer->SetCaretPos(index);
}

int TFrameViewer::PrintPages(platform::Printer& printer, int from, int to) {
    THTMLViewer* viewer = ActiveViewer();
    return viewer != nullptr ? viewer->PrintPages(printer, from, to) : 0;
}

int TFrameViewer::SelLength() const {
    THTMLViewer* viewer = ActiveViewer();
    return viewer != nullptr ? viewer->SelTextLength() : 0;
}

void TFrameViewer::SetSelLength(int length) {
    if (THTMLViewer* viewer = ActiveViewer()) viewer->SetSelLength(length);
}

bool TFrameViewer::SetFocus() {
    THTMLViewer* viewer = ActiveViewer();
    if (viewer == nullptr) return false;
    // Focus goes through the slot of the frame that holds the active viewer. It is false when
    // there is no such frame.
    for (const TFrame* frame : current_->Frames())
        if (frame->Viewer() == viewer) return frame->Slot()->Focus();
    return false;
}

// ---- Properties

void TFrameViewer::SetViewImages(bool value) {
    // This one and SetImageCacheCount are ignored while busy. The other properties apply at once.
    if (value == viewImages_ || Busy()) return;
    viewImages_ = value;
    ForEachViewer([value](THTMLViewer& viewer) { viewer.SetViewImages(value); });
}

void TFrameViewer::SetImageCacheCount(int count) {
    if (count == imageCacheCount_ || Busy()) return;
    imageCacheCount_ = count;
    ForEachViewer([count](THTMLViewer& viewer) { viewer.SetImageCacheCount(count); });
}

void TFrameViewer::SetNoSelect(bool value) {
    if (value == noSelect_) return;
    noSelect_ = value;
    ForEachViewer([value](THTMLViewer& viewer) { viewer.SetNoSelect(value); });
}

void TFrameViewer::SetDefBackground(platform::Color color) {
    if (color == defBackground_) return;
    defBackground_ = color;
    ForEachViewer([color](THTMLViewer& viewer) { viewer.SetDefBackground(color); });
}

void TFrameViewer::SetDefFontName(const std::string& name) {
    // Font names are compared ignoring case, so a change of case alone is ignored.
    if (SameIgnoringCase(name, defFontName_)) return;
    defFontName_ = name;
    ForEachViewer([&name](THTMLViewer& viewer) { viewer.SetDefFontName(name); });
}

void TFrameViewer::SetDefPreFontName(const std::string& name) {
    if (SameIgnoringCase(name, defPreFontName_)) return;
    defPreFontName_ = name;
    ForEachViewer([&name](THTMLViewer& viewer) { viewer.SetDefPreFontName(name); });
}

void TFrameViewer::SetDefFontSize(int size) {
    if (size == defFontSize_) return;
    defFontSize_ = size;
    ForEachViewer([size](THTMLViewer& viewer) { viewer.SetDefFontSize(size); });
}

void TFrameViewer::SetDefFontColor(platform::Color color) {
    if (color == defFontColor_) return;
    defFontColor_ = color;
    ForEachViewer([color](THTMLViewer& viewer) { viewer.SetDefFontColor(color); });
}

void TFrameViewer::SetDefHotSpotColor(platform::Color color) {
    if (color == defHotSpotColor_) return;
    defHotSpotColor_ = color;
    ForEachViewer([color](THTMLViewer& viewer) { viewer.SetDefHotSpotColor(color); });
}

void TFrameViewer::SetCharSet(std::uint8_t charset) {
    if (charset == charSet_) return;
    charSet_ = charset;
    ForEachViewer([charset](THTMLViewer& viewer) { viewer.SetCharSet(charset); });
}

void TFrameViewer::SetServerRoot(const std::string& root) {
    std::string trimmed = TrimBlanks(root);
    // One trailing slash is removed: " /www/ " becomes "/www". Only viewers set up afterwards
    // receive the new root.
    if (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    serverRoot_ = trimmed;
}

}  // namespace quillery
