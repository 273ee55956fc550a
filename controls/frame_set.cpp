// Frame sets: FRAMESET attributes, their children, sizing and placing,
// held borders, loading and unloading, META refresh and the name list.
#include "controls/frame_set.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "controls/frame_sizes.h"
#include "controls/frame_viewer.h"
#include "engine/htmlun2/link_names.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

constexpr int kMaxFrameBorder = 100;

}  // namespace

bool IsImageFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // The dot and at most four characters after it are compared in lower case, so "Pic.PNG" gives
    // ".png".
    const std::string extension = LowerAscii(name.substr(dot, 5));
    return extension == ".gif" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
           extension == ".png";
}

bool IsTextFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && LowerAscii(name.substr(dot, 5)) == ".txt";
}

// Only the first '#' splits: "a.htm#x#y" gives "a.htm" and "#x#y".
std::pair<std::string, std::string> SplitAnchor(const std::string& reference) {
    const std::size_t hash = reference.find('#');
    if (hash == std::string::npos) return {reference, ""};
    return {reference.substr(0, hash), reference.substr(hash)};
}

// ---- TFrameBase

platform::Rect TFrameBase::ViewerBounds() const {
    // Adds every owner's x and y to the panel's own rectangle; width and height stay the same. For
    // example, a frame at (5, 0) in a set at (2, 2) in a top set at (0, 0) gives (7, 2).
    platform::Rect result = bounds_;
    for (const TFrameBase* panel = owner_; panel != nullptr; panel = panel->owner_) {
        result.x += panel->bounds_.x;
        result.y += panel->bounds_.y;
    }
    return result;
}

// Climbs the owners, adding each panel's offset, until it reaches a set. The owner of a nested set
// is a frame, so such a frame's offset is added and the climb goes on past it.
TSubFrameSet* TFrameBase::ParentSet(int& x, int& y) const {
    const TFrameBase* panel = this;
    while (panel->owner_ != nullptr) {
        x += panel->bounds_.x;
        y += panel->bounds_.y;
        panel = panel->owner_;
        if (auto* set = dynamic_cast<TSubFrameSet*>(const_cast<TFrameBase*>(panel))) return set;
    }
    return nullptr;
}

// ---- TSubFrameSet: building

TSubFrameSet::TSubFrameSet(TFrameBase* owner, TFrameSet* master) : TFrameBase(owner, master) {
    // Nested sets take the master's border width; the top-level set keeps the default until its
    // own BORDER attribute is read.
    if (owner != nullptr) frameBorder_ = master->FrameBorder();
}

TSubFrameSet::~TSubFrameSet() = default;

void TSubFrameSet::TakeFrameSetAttributes(const TAttributeList& attributes) {
    if (const TAttribute* rows = attributes.Find(RowsSy)) {
        rows_ = true;
        ParseDimensions(rows->Name, dimensions_);
    }
    // COLS is used only when ROWS gave at most one dimension, so ROWS="*" with COLS="50%,*" makes
    // columns.
    if (const TAttribute* cols = attributes.Find(ColsSy); cols != nullptr && dimensions_.size() <= 1) {
        rows_ = false;
        dimensions_.clear();
        ParseDimensions(cols->Name, dimensions_);
    }
    // Only the top-level set reads BORDER or FRAMEBORDER.
    if (owner_ != nullptr) return;
    const TAttribute* border = attributes.Find(BorderSy);
    if (border == nullptr) border = attributes.Find(FrameBorderSy);
    if (border == nullptr) return;
    // The width is clamped to 0..100. The inset is 2 minus the width, but never below 0: 0 gives
    // an inset and bevel of 2, 1 gives 1, and 2 or more gives none.
    frameBorder_ = std::clamp(border->Value, 0, kMaxFrameBorder);
    inset_ = std::max(2 - frameBorder_, 0);
    bevel_ = inset_;
}

FrameSetTarget& TSubFrameSet::AddSubFrameSet() {
    auto set = std::make_unique<TSubFrameSet>(this, master_);
    // New children start out filling the set's inner area; ApplySizes places them properly later.
    set->SetBounds({inset_, inset_, bounds_.width - 2 * inset_, bounds_.height - 2 * inset_});
    TSubFrameSet& added = *set;
    children_.push_back(std::move(set));
    return added;
}

void TSubFrameSet::AddFrame(const TAttributeList& attributes, const std::string& fileName, const std::string& base) {
    auto frame = std::make_unique<TFrame>(*this, &attributes, fileName, base);
    frame->SetBounds({inset_, inset_, bounds_.width - 2 * inset_, bounds_.height - 2 * inset_});
    children_.push_back(std::move(frame));
    master_->CountFrame();
}

TFrame& TSubFrameSet::AddEmptyFrame() {
    auto frame = std::make_unique<TFrame>(*this, nullptr, std::string(), std::string());
    frame->SetBounds({inset_, inset_, bounds_.width - 2 * inset_, bounds_.height - 2 * inset_});
    TFrame& added = *frame;
    children_.push_back(std::move(frame));
    master_->CountFrame();
    return added;
}

// The lists are sized to the set: a dimension for every child and a child
// for every dimension.
void TSubFrameSet::FinishFrameSet(const ReadResult& page) {
    while (dimensions_.size() < children_.size()) dimensions_.push_back(-1);
    while (children_.size() < dimensions_.size()) AddEmptyFrame();
    // ends_ has one entry more than there are children: ends_[0] is 0 and ends_[i+1] is where
    // child i ends. fixedBorders_ has one flag per border, the two outer edges included.
    sizes_.assign(children_.size(), 0);
    ends_.assign(children_.size() + 1, 0);
    fixedBorders_.assign(children_.size() + 1, false);
    base_ = page.Base;
    baseTarget_ = page.BaseTarget;
}

// Borders out of range count as not held.
bool TSubFrameSet::BorderFixed(int border) const {
    return border >= 0 && static_cast<std::size_t>(border) < fixedBorders_.size() &&
           fixedBorders_[static_cast<std::size_t>(border)];
}

void TSubFrameSet::ClearFrames() {
    for (auto& child : children_) {
        // Each child is hidden before it is handed to the frame viewer's Retire.
        child->Arrange(false);
        Master().FrameViewer().Retire(std::move(child));
    }
    children_.clear();
    dimensions_.clear();
    rows_ = false;
    sizes_.clear();
    total_ = 0;
    // This is the same single-zero ends_ a new set starts with.
    ends_.assign(1, 0);
    fixedBorders_.clear();
    base_.clear();
    baseTarget_.clear();
}

// ---- Sizes

void TSubFrameSet::ComputeSizes(int left, int top, int height, int width) {
    // Dimensions become sizes along the split direction; the list is then padded with zeros or cut
    // to the number of children, and total_ is their sum.
    sizes_ = quillery::ComputeSizes(dimensions_, rows_ ? height : width);
    sizes_.resize(children_.size(), 0);
    total_ = std::accumulate(sizes_.begin(), sizes_.end(), 0);
    int offset = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Each child gets its slice along the split direction and the whole extent across it.
        if (rows_) children_[i]->ComputeSizes(left, top + offset, sizes_[i], width);
        else children_[i]->ComputeSizes(left + offset, top, height, sizes_[i]);
        offset += sizes_[i];
    }
}

void TSubFrameSet::ApplySizes() {
    if (children_.empty()) return;
    const platform::Rect inner{inset_, inset_, bounds_.width - 2 * inset_, bounds_.height - 2 * inset_};
    // The sizes are fitted to the inner length, and ends_ records the running ends: placed sizes
    // 100 and 200 give ends 0, 100 and 300.
    const std::vector<int> placed = PlaceSizes(sizes_, rows_ ? inner.height : inner.width);
    ends_.assign(children_.size() + 1, 0);
    int offset = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const int size = placed[i];
        if (rows_) children_[i]->SetBounds({inner.x, inner.y + offset, inner.width, size});
        else children_[i]->SetBounds({inner.x + offset, inner.y, size, inner.height});
        offset += size;
        ends_[i + 1] = offset;
        // Nested sets place their own children; frames resize the set they hold.
        if (auto* set = dynamic_cast<TSubFrameSet*>(children_[i].get())) set->ApplySizes();
        else if (auto* frame = dynamic_cast<TFrame*>(children_[i].get())) frame->ResizeNested();
    }
}

bool TSubFrameSet::CheckNoResize(bool& first, bool& last) {
    bool any = false;
    // A child that holds its borders fixes both borders beside it; the second of three children
    // fixes borders 1 and 2. first and last are only ever set to true, so callers start them at
    // false.
    fixedBorders_.assign(children_.size() + 1, false);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        bool childFirst = false;
        bool childLast = false;
        if (children_[i]->CheckNoResize(childFirst, childLast)) {
            fixedBorders_[i] = true;
            fixedBorders_[i + 1] = true;
            any = true;
        }
        if (i == 0 && childFirst) first = true;
        if (i + 1 == children_.size() && childLast) last = true;
    }
    return any;
}

// ---- Loading

void TSubFrameSet::LoadContent() {
    for (auto& child : children_) child->LoadContent();
}

void TSubFrameSet::ReloadContent(std::int32_t position) {
    for (auto& child : children_) child->ReloadContent(position);
    // The refresh timer restarts only if one was made and a delay is set.
    if (refreshDelay_ > 0 && refreshTimer_) refreshTimer_->SetEnabled(true);
    unloaded_ = false;
}

void TSubFrameSet::UnloadContent() {
    // The timer stops first, and unloaded_ makes a timer that fires late do nothing.
    StopRefreshTimer();
    for (auto& child : children_) child->UnloadContent();
    Master().FrameViewer().StopSound();
    unloaded_ = true;
}

void TSubFrameSet::CollectFrames() {
    for (auto& child : children_) child->CollectFrames();
}

void TSubFrameSet::Arrange(bool visible) {
    for (auto& child : children_) child->Arrange(visible);
}

TFrameBase* TSubFrameSet::PanelAt(int x, int y) {
    // A point that is inside the set but not inside any child that answers, such as a border gap,
    // returns the set itself.
    if (x < 0 || y < 0 || x >= bounds_.width || y >= bounds_.height) return nullptr;
    for (auto& child : children_) {
        const platform::Rect& r = child->Bounds();
        if (!r.Contains(x, y)) continue;
        if (TFrameBase* panel = child->PanelAt(x - r.x, y - r.y)) return panel;
    }
    return this;
}

void TSubFrameSet::CollectBevels(std::vector<std::pair<platform::Rect, int>>& bevels) const {
    // A bevel of zero draws nothing.
    if (bevel_ > 0) bevels.emplace_back(ViewerBounds(), bevel_);
    for (const auto& child : children_) child->CollectBevels(bevels);
}

void TSubFrameSet::NamesLeave() {
    for (auto& child : children_) {
        if (auto* set = dynamic_cast<TSubFrameSet*>(child.get())) {
            set->NamesLeave();
        } else if (auto* frame = dynamic_cast<TFrame*>(child.get())) {
            Master().RemoveFrameName(*frame);
            if (frame->NestedSet() != nullptr) frame->NestedSet()->NamesLeave();
        }
    }
}

void TSubFrameSet::NamesReturn() {
    for (auto& child : children_) {
        if (auto* set = dynamic_cast<TSubFrameSet*>(child.get())) {
            set->NamesReturn();
        } else if (auto* frame = dynamic_cast<TFrame*>(child.get())) {
            // AddFrameName skips empty names and keeps an entry that already exists.
            Master().AddFrameName(frame->FrameName(), *frame);
            if (frame->NestedSet() != nullptr) frame->NestedSet()->NamesReturn();
        }
    }
}

// ---- META refresh of a frame-set document

void TSubFrameSet::SetRefresh(const std::string& url, int delay) {
    refreshUrl_ = url;
    refreshDelay_ = delay;
}

// The URL is a file name, relative to the frame-set document's folder; a
// file that does not exist starts nothing.
void TSubFrameSet::StartRefreshTimer() {
    if (refreshDelay_ <= 0) return;
    auto [name, anchor] = SplitAnchor(HtmlToDosName(TrimBlanks(refreshUrl_)));
    // A name that does not start with '/' is joined to the folder of the top-level document.
    if (!name.empty() && name.front() != '/') {
        const std::string& document = Master().FileName();
        name = std::filesystem::path(document).parent_path().string() + "/" + name;
    }
    std::error_code error;
    // The error_code overload reports a failure without throwing, so a path that cannot be checked
    // just starts nothing.
    if (name.empty() || !std::filesystem::is_regular_file(name, error)) return;
    // The anchor is put back on here and split off again when the timer fires.
    refreshFile_ = std::filesystem::path(name).lexically_normal().string() + anchor;
    // The timer is made once and reused. It is owned by refreshTimer_, so it goes away with the
    // set its action captures.
    if (!refreshTimer_) {
        refreshTimer_ = Master().FrameViewer().Toolkit().MakeTimer();
        refreshTimer_->SetAction([this] { RefreshTimerFired(); });
    }
    // The delay is in seconds: 5 gives 5000 ms.
    refreshTimer_->SetInterval(refreshDelay_ * 1000);
    refreshTimer_->SetEnabled(true);
}

void TSubFrameSet::StopRefreshTimer() {
    if (refreshTimer_) refreshTimer_->SetEnabled(false);
}

// A nested set shows the new document in the frame that holds it.
void TSubFrameSet::RefreshTimerFired() {
    StopRefreshTimer();
    // Only a set held by a frame has a frame to show the document in; any other set just stops its
    // timer.
    auto* frame = dynamic_cast<TFrame*>(owner_);
    if (frame == nullptr || unloaded_) return;
    const auto [name, anchor] = SplitAnchor(refreshFile_);
    try {
        frame->ShowFrameURL(name, anchor, true);
    } catch (const std::exception&) {
        // The document went away since the refresh was announced.
    }
    Master().FrameViewer().Arrange();
}

// ---- TFrameSet

TFrameSet::TFrameSet(TFrameViewer& viewer) : TSubFrameSet(nullptr, this), viewer_(viewer) {
    // The top-level set starts with a 2-pixel bevel and inset until BORDER changes them.
    bevel_ = 2;
    inset_ = 2;
}

TFrameSet::~TFrameSet() = default;

void TFrameSet::AddFrameName(const std::string& name, TFrame& frame) {
    if (name.empty()) return;
    const std::string upper = UpperAscii(name);
    // Names are compared in upper case, and the first frame with a name keeps it.
    if (FindFrame(upper) == nullptr) names_.emplace_back(upper, &frame);
}

void TFrameSet::RemoveFrameName(const TFrame& frame) {
    std::erase_if(names_, [&frame](const auto& entry) { return entry.second == &frame; });
}

TFrame* TFrameSet::FindFrame(const std::string& name) const {
    const std::string upper = UpperAscii(name);
    for (const auto& [entryName, frame] : names_)
        if (entryName == upper) return frame;
    return nullptr;
}

void TFrameSet::RemoveViewer(THTMLViewer& viewer) {
    std::erase(viewers_, &viewer);
    if (activeViewer_ == &viewer) activeViewer_ = nullptr;
}

THTMLViewer* TFrameSet::ActiveViewer() const {
    // A single viewer is always the active one; otherwise the remembered viewer counts only while
    // it is still in the list.
    if (viewers_.size() == 1) return viewers_.front();
    return std::find(viewers_.begin(), viewers_.end(), activeViewer_) != viewers_.end() ? activeViewer_ : nullptr;
}

// The frames of the tree as it stands, and their viewers.
void TFrameSet::CollectFrames() {
    frames_.clear();
    TSubFrameSet::CollectFrames();
    // viewers_ is rebuilt from the frames just gathered; frames without a viewer are skipped.
    viewers_.clear();
    for (TFrame* frame : frames_)
        if (frame->Viewer() != nullptr) viewers_.push_back(frame->Viewer());
}

void TFrameSet::AddCollectedFrame(TFrame& frame) { frames_.push_back(&frame); }

void TFrameSet::ClearFrames() {
    TSubFrameSet::ClearFrames();
    names_.clear();
    viewers_.clear();
    frames_.clear();
    dragged_ = nullptr;
    title_.clear();
    fileName_.clear();
    // -1 makes the next ResizeFrames size and place again.
    lastWidth_ = -1;
    lastHeight_ = -1;
    activeViewer_ = nullptr;
    framesMade_ = 0;
}

void TFrameSet::FinishFrameSet(const ReadResult& page) {
    TSubFrameSet::FinishFrameSet(page);
    title_ = page.Title;
    // Sizes are computed for the inner area here; ResizeFrames and ApplySizes place the children.
    ComputeSizes(inset_, inset_, bounds_.height - 2 * inset_, bounds_.width - 2 * inset_);
}

void TFrameSet::ResizeFrames() {
    const int width = bounds_.width - 2 * inset_;
    const int height = bounds_.height - 2 * inset_;
    // If the inner size has not changed, nothing is sized again.
    if (width == lastWidth_ && height == lastHeight_) return;
    ComputeSizes(inset_, inset_, height, width);
    ApplySizes();
    lastWidth_ = width;
    lastHeight_ = height;
}

// The top-level set, when it is still the one shown, has the frame viewer
// load the new document.
void TFrameSet::RefreshTimerFired() {
    StopRefreshTimer();
    // A set that is no longer the current one does nothing.
    if (&viewer_.CurrentSet() != this) return;
    try {
        viewer_.LoadDocument(refreshFile_);
    } catch (const std::exception&) {
        // The document went away since the refresh was announced.
    }
}

void TFrameSet::CutForwardHistories() {
    std::vector<std::shared_ptr<TSubFrameSet>> dropped;
    for (TFrame* frame : frames_) frame->CutForward(dropped);
    // Nested sets cut from forward histories are retired through the frame viewer; empty pointers
    // are skipped.
    for (auto& set : dropped)
        if (set) viewer_.Retire(std::move(set));
}

void TFrameSet::LoadTopFile(const std::string& fileName, const std::string& anchor) {
    ClearFrames();
    loading_ = 0;
    const bool requests = viewer_.UsesRequestEvents();
    // When request events are used, pictures and text files also go through RequestSource.
    const bool image = IsImageFileName(fileName) && !requests;
    const bool text = IsTextFileName(fileName) && !requests;
    RequestedSource request;
    std::string name;
    if (!image && !text) request = viewer_.RequestSource(fileName);
    // When the request is found, fileName_ keeps the requested name and the new name is read;
    // otherwise both use the absolute, normalized path.
    if (request.found) {
        fileName_ = fileName;
        name = request.newName;
    } else {
        name = std::filesystem::absolute(fileName).lexically_normal().string();
        fileName_ = name;
    }
    // This clears any refresh delay left over from the previous document.
    refreshDelay_ = 0;
    const FrameSetSource source = request.AsFrameSetSource(name);
    // The steps for a frame-set document: read, size and place, load, mark held borders, gather
    // frames, then start the refresh.
    if (!image && !text && IsFrameSetSource(source, viewer_.OnInclude)) {
        ReadFrameSet(*this, source, viewer_.FrameSetReadHandlers(*this));
        ResizeFrames();
        LoadContent();
        bool first = false;
        bool last = false;
        CheckNoResize(first, last);
        CollectFrames();
        StartRefreshTimer();
        return;
    }
    // Anything else becomes a set of one empty frame. It gets the resolved name, except for a
    // requested ordinary page, which keeps the name it was asked for.
    TFrame& frame = AddEmptyFrame();
    frame.SetSource(image || text || !requests ? name : fileName);
    frame.SetDestination(anchor);
    // The base FinishFrameSet is called so title_ is not taken from an empty page; the sizes are
    // computed on the next line instead.
    TSubFrameSet::FinishFrameSet(ReadResult{});
    ComputeSizes(inset_, inset_, bounds_.height - 2 * inset_, bounds_.width - 2 * inset_);
    // ClearFrames reset the last size, so this call always places the frame.
    ResizeFrames();
    frame.LoadContent();
    CollectFrames();
    if (THTMLViewer* viewer = frame.Viewer()) {
        // A single page takes its title and base target from its viewer.
        title_ = viewer->DocumentTitle();
        baseTarget_ = viewer->BaseTarget();
    }
}

}  // namespace quillery
