// The frame viewer's history: the top-level entries (one per document, each
// holding the set that shows it) and, across them, the frames' own
// histories.  Back moves the frame whose current entry is the newest
// navigation; Forward moves the frame whose next entry is the oldest; only
// when no frame can move does the top-level history move.
#include <algorithm>

#include "controls/frame_viewer.h"

namespace quillery {

// Frame histories keep their newest entry at index 0, so back means index + 1. Of the frames that
// have an older entry, the one whose current entry has the highest sequence moves: with frame A at
// sequence 5 and frame B at 7, B steps back. Only when no frame can move does the top-level index
// go up.
void TFrameViewer::HistoryBack() {
    FreeRetired();
    TFrame* newest = nullptr;
    for (TFrame* frame : current_->Frames()) {
        const auto index = static_cast<std::size_t>(frame->HistoryIndex());
        if (index + 1 >= frame->History().size()) continue;
        if (newest == nullptr ||
            frame->History()[index].sequence >
                newest->History()[static_cast<std::size_t>(newest->HistoryIndex())].sequence)
            newest = frame;
    }
    if (newest != nullptr) newest->MoveFrameHistory(newest->HistoryIndex() + 1);
    else MoveHistory(historyIndex_ + 1);
    StopSound();
    Arrange();
}

// This mirrors HistoryBack. Among the frames with a newer entry at index - 1, the one whose next
// entry has the lowest sequence moves forward, so 4 goes before 6. When none can move, the
// top-level index goes down.
void TFrameViewer::HistoryForward() {
    FreeRetired();
    TFrame* oldest = nullptr;
    for (TFrame* frame : current_->Frames()) {
        const int index = frame->HistoryIndex();
        if (index <= 0) continue;
        if (oldest == nullptr ||
            frame->History()[static_cast<std::size_t>(index - 1)].sequence <
                oldest->History()[static_cast<std::size_t>(oldest->HistoryIndex() - 1)].sequence)
            oldest = frame;
    }
    if (oldest != nullptr) oldest->MoveFrameHistory(oldest->HistoryIndex() - 1);
    else MoveHistory(historyIndex_ - 1);
    StopSound();
    Arrange();
}

// Uses the same tests HistoryBack uses to choose what moves: an older top-level entry, or any
// frame with an entry past its index.
bool TFrameViewer::BackButtonEnabled() const {
    if (static_cast<std::size_t>(historyIndex_) + 1 < history_.size()) return true;
    return std::any_of(current_->Frames().begin(), current_->Frames().end(), [](const TFrame* frame) {
        return static_cast<std::size_t>(frame->HistoryIndex()) + 1 < frame->History().size();
    });
}

bool TFrameViewer::FwdButtonEnabled() const {
    if (historyIndex_ > 0) return true;
    return std::any_of(current_->Frames().begin(), current_->Frames().end(),
                       [](const TFrame* frame) { return frame->HistoryIndex() > 0; });
}

// A set that holds a single viewer shows the entry's own file again when
// its viewer moved on to another page since (a refresh in that page).
void TFrameViewer::MoveHistory(int index) {
    // An unchanged or out-of-range index, or a busy frame viewer, returns without firing
    // OnHistoryChange.
    if (index == historyIndex_ || index < 0 || static_cast<std::size_t>(index) >= history_.size() || Busy()) return;
    const auto firstPosition = [](const TFrameSet& set) {
        return set.Viewers().empty() ? 0 : set.Viewers().front()->PositionCode();
    };
    // An unnamed set records nothing. Otherwise the entry being left takes the set's title and its
    // first viewer's position code, so coming back lands there.
    if (!current_->FileName().empty()) {
        TopHistoryEntry& leaving = history_[static_cast<std::size_t>(historyIndex_)];
        leaving.title = current_->Title();
        leaving.position = firstPosition(*current_);
    }
    // Taken by value, so it stays valid whatever the calls below do to history_.
    const TopHistoryEntry entry = history_[static_cast<std::size_t>(index)];
    // The new set is sized to the frame viewer and reloaded before the old set is unloaded. The
    // stored position is passed only for a single-viewer set; otherwise -1 is passed.
    if (entry.set != current_) {
        TFrameSet& target = *entry.set;
        target.SetBounds({0, 0, width_, height_});
        target.ForgetSize();
        target.ResizeFrames();
        target.ReloadContent(target.Viewers().size() == 1 ? entry.position : -1);
        std::shared_ptr<TFrameSet> old = current_;
        old->UnloadContent();
        old->Arrange(false);
        current_ = entry.set;
    }
    // The position is restored even when the set did not change.
    if (current_->Viewers().size() == 1) {
        THTMLViewer& viewer = *current_->Viewers().front();
        TFrame* frame = current_->Frames().front();
        if (viewer.DocumentFile() != entry.fileName && frame != nullptr && !entry.fileName.empty()) {
            frame->ShowFrameURL(entry.fileName, "", false);
            current_->SetFileName(entry.fileName);
            current_->SetTitle(entry.title);
        }
        viewer.RestorePosition(entry.position);
    }
    historyIndex_ = index;
    Arrange();
    FireHistoryChange();
}

// Sets other than the one on show are retired rather than freed, and the current set's frames lose
// their own histories too.
void TFrameViewer::ClearHistory() {
    const bool hadEntries = !history_.empty();
    while (!history_.empty()) {
        if (history_.back().set != current_) Retire(std::move(history_.back().set));
        history_.pop_back();
    }
    for (TFrame* frame : current_->Frames()) frame->ClearFrameHistory();
    historyIndex_ = 0;
    if (hadEntries) FireHistoryChange();
}

void TFrameViewer::SetHistoryMaxCount(int count) {
    if (count < 0 || count == historyMaxCount_) return;
    // Any accepted change empties the top-level history and every viewer's history before the new
    // limit reaches the viewers.
    ClearHistory();
    ForEachViewer([count](THTMLViewer& viewer) {
        viewer.ClearHistory();
        viewer.SetHistoryMaxCount(count);
    });
    historyMaxCount_ = count;
}

void TFrameViewer::DeleteEntry(std::size_t index) {
    // Retired, not freed, so the set lives until the next navigation even if other entries no
    // longer hold it.
    Retire(std::move(history_[index].set));
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The entries newer than the current one go; the current document becomes
// the newest entry; the oldest goes past HistoryMaxCount.
void TFrameViewer::InsertCurrentEntry() {
    // Entries before historyIndex_ are the forward ones. Removing index 0 and counting down leaves
    // the current entry first: at index 2 in [D,C,B,A], D and C go, giving [B,A].
    while (historyIndex_ > 0) {
        DeleteEntry(0);
        --historyIndex_;
    }
    // Position 0 stands until the entry is left; the push methods and MoveHistory then write the
    // real position.
    history_.insert(history_.begin(), TopHistoryEntry{current_->FileName(), current_, current_->Title(), 0});
    // Only one entry was added, so at most one is over the limit: with a limit of 3 and four
    // entries, index 3, the oldest, goes.
    if (history_.size() > static_cast<std::size_t>(historyMaxCount_))
        DeleteEntry(static_cast<std::size_t>(historyMaxCount_));
    FireHistoryChange();
}

void TFrameViewer::PushFrameSetHistory(const std::shared_ptr<TFrameSet>& oldSet, std::int32_t oldPosition) {
    // With the history off or an unnamed new document, the replaced set is only retired.
    if (historyMaxCount_ <= 0 || current_->FileName().empty()) {
        Retire(oldSet);
        return;
    }
    // The first recorded document gets no entry for the set it replaced. Otherwise the current
    // entry becomes the old set's, and that set's frames drop their forward entries.
    if (history_.empty()) {
        Retire(oldSet);
    } else {
        history_[static_cast<std::size_t>(historyIndex_)] =
            TopHistoryEntry{oldSet->FileName(), oldSet, oldSet->Title(), oldPosition};
        oldSet->CutForwardHistories();
    }
    InsertCurrentEntry();
}

void TFrameViewer::PushPageHistory(const std::string& oldName, const std::string& oldTitle,
                                   std::int32_t oldPosition) {
    if (historyMaxCount_ <= 0 || oldName.empty()) return;
    // The entry left keeps the current set but names the page left, so in a single-viewer set
    // MoveHistory shows that page again.
    if (!history_.empty())
        history_[static_cast<std::size_t>(historyIndex_)] = TopHistoryEntry{oldName, current_, oldTitle, oldPosition};
    InsertCurrentEntry();
}

void TFrameViewer::PushSameSetHistory(std::int32_t oldPosition) {
    if (historyMaxCount_ <= 0 || current_->FileName().empty()) return;
    // The entry left keeps this set's own file name and title; only the old position differs.
    if (!history_.empty())
        history_[static_cast<std::size_t>(historyIndex_)] =
            TopHistoryEntry{current_->FileName(), current_, current_->Title(), oldPosition};
    InsertCurrentEntry();
}

}  // namespace quillery
