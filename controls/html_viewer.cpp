/*
 * Shows one document (a page, a text file or a picture read from disk, or a page held in memory)
 * and handles scrolling, finding, selecting, printing and a history of its own. Its Host stands
 * between the document core and the client DocumentHost: most requests go to the viewer's own
 * event when one is set and otherwise to the client, and form submissions and object clicks are
 * put off through PostTask. A load runs inside a BusyScope, then AfterParse takes the title and
 * base from the parse and lays the document out, and any META refresh fires only at the end.
 * Reading positions are stored as a section index plus an offset, so they survive the relayouts
 * that the look setters trigger.
 */
#include "controls/html_viewer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>

#include "controls/meta_refresh.h"
#include "engine/htmlsubs/form_control.h"
#include "engine/htmlun2/link_names.h"
#include "engine/image_cache/image_cache.h"
#include "engine/latin1/utf8.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

using FileKind = ViewerCore::FileKind;

// The folder keeps its trailing slash: "docs/a.htm" gives "docs/", and a name with no slash gives
// "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A path made absolute and with its "." and ".." steps taken.
std::string FullPath(const std::string& path) {
    // If the path cannot be made absolute, the given path is normalized as it stands instead of
    // failing.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// A name that is not a page file counts as a picture; among page files, a "txt" extension in any
// case means plain text.
FileKind KindOfName(const std::string& fileName) {
    if (!IsPageFile(fileName)) return FileKind::Picture;
    const std::size_t dot = fileName.rfind('.');
    return LowerAscii(fileName.substr(dot + 1)) == "txt" ? FileKind::Text : FileKind::Page;
}

}  // namespace

// Uses the error_code overload, so a missing or unreadable path gives EInOutError and never a
// filesystem exception; a directory fails the check too.
void RequireFile(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(name, error)) throw EInOutError("Can't locate file: " + name);
}

// ---- The document's host.

ImageRequestKind THTMLViewer::Host::AnsweredRequests() const {
    if (viewer_.OnBitmapRequest) return ImageRequestKind::Bitmap;
    if (viewer_.OnImageRequest) return ImageRequestKind::Stream;
    return Client().AnsweredRequests();
}

BitmapReply THTMLViewer::Host::RequestBitmap(const std::string& name) {
    return viewer_.OnBitmapRequest ? viewer_.OnBitmapRequest(name) : Client().RequestBitmap(name);
}

ImageStream THTMLViewer::Host::RequestImage(const std::string& name) {
    return viewer_.OnImageRequest ? viewer_.OnImageRequest(name) : Client().RequestImage(name);
}

void THTMLViewer::Host::Script(const std::string& language, const std::string& text) {
    if (viewer_.OnScript) viewer_.OnScript(language, text);
    else Client().Script(language, text);
}

// Unlike the other requests, META reaches all three: the viewer's event, the viewer's own refresh
// handling, and the client.
void THTMLViewer::Host::Meta(const std::string& httpEquiv, const std::string& name, const std::string& content) {
    if (viewer_.OnMeta) viewer_.OnMeta(httpEquiv, name, content);
    viewer_.HandleMeta(httpEquiv, content);
    Client().Meta(httpEquiv, name, content);
}

void THTMLViewer::Host::Sound(const std::string& source, int loop, bool terminate) {
    if (viewer_.OnSoundRequest) viewer_.OnSoundRequest(source, loop, terminate);
    else Client().Sound(source, loop, terminate);
}

// Submissions wait until the event that made them is over: a handler may
// load another page, which takes down the control that was clicked.
void THTMLViewer::Host::SubmitForm(const FormSubmission& submission) {
    if (!viewer_.OnFormSubmit) {
        Client().SubmitForm(submission);
        return;
    }
    // The submission is captured by value, so the task still holds it after the caller's reference
    // is gone. OnFormSubmit is checked again when the task runs, in case it was cleared meanwhile.
    THTMLViewer& viewer = viewer_;
    auto fire = [&viewer, submission] {
        if (viewer.OnFormSubmit) viewer.OnFormSubmit(viewer, submission);
    };
    if (viewer.PostTask) viewer.PostTask(fire);
    else fire();
}

// Clicks are told once the click is over too: a handler that loads another
// page takes down the control being clicked.  A control gone by then (an
// earlier task loaded a page) is not told of.
void THTMLViewer::Host::ObjectClicked(TFormControlObj& control, const std::string& onClick) {
    if (!viewer_.OnObjectClick) {
        Client().ObjectClicked(control, onClick);
        return;
    }
    THTMLViewer& viewer = viewer_;
    // Only a pointer is kept. When the task runs it is looked up in the current ControlList, and a
    // control that is no longer listed is dropped.
    TFormControlObj* clicked = &control;
    auto fire = [&viewer, clicked, onClick] {
        const std::vector<TFormControlObj*>& controls = viewer.Core().Document().ControlList;
        if (viewer.OnObjectClick && std::find(controls.begin(), controls.end(), clicked) != controls.end())
            viewer.OnObjectClick(viewer, *clicked, onClick);
    };
    if (viewer.PostTask) viewer.PostTask(fire);
    else fire();
}

// Scrolls first, so the control is already in view when the client learns of the focus.
void THTMLViewer::Host::ControlEntered(TFormControlObj& control) {
    viewer_.ScrollControlIntoView(control);
    Client().ControlEntered(control);
}

// ---- Loading.

THTMLViewer::THTMLViewer(DocumentHost& client, platform::TextMeasurer& measurer)
    : host_(*this, client), measurer_(measurer), core_(host_) {
    // Images start off, and the look is applied before the first ArrangeScrollBars so the bars are
    // measured against the default margins.
    core_.Document().ShowImages = false;
    core_.ApplyLook();
    ArrangeScrollBars();
}

void THTMLViewer::ShowHtmlFile(const std::string& fileName) { ShowFile(fileName, FileKind::Page); }
void THTMLViewer::ShowTextFile(const std::string& fileName) { ShowFile(fileName, FileKind::Text); }
void THTMLViewer::ShowImageFile(const std::string& fileName) { ShowFile(fileName, FileKind::Picture); }

void THTMLViewer::LoadFromFile(const std::string& fileName) {
    // The kind comes from the name without its anchor, so "notes.txt#end" is shown as text.
    ShowFile(fileName, KindOfName(fileName.substr(0, fileName.find('#'))));
}

void THTMLViewer::ShowFile(const std::string& fileName, FileKind kind) {
    // A busy viewer or an empty name does nothing. A history entry is pushed only when the file or
    // kind changed, so jumping to another anchor in the same file adds none. A load that throws
    // pushes nothing either.
    if (busy_ || fileName.empty()) return;
    const std::string oldName = documentFile_;
    const std::string oldTitle = title_;
    const std::int32_t oldPosition = PositionCode();
    const FileKind oldKind = fileKind_;
    ShowFileOfType(fileName, kind);
    if (documentFile_ != oldName || fileKind_ != oldKind) PushHistory(oldName, oldTitle, oldKind, oldPosition);
}

// The file is checked before anything is cleared, so a missing one leaves
// the document shown so far as it was.
void THTMLViewer::ShowFileOfType(const std::string& fileName, FileKind kind) {
    // "a.htm#top" splits into the name "a.htm" and the anchor "top"; without '#' the anchor is
    // empty.
    const std::size_t hash = fileName.find('#');
    const std::string name = fileName.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : fileName.substr(hash + 1);
    // Cleared before loading, so a refresh left over from the previous page cannot fire after a
    // page that has no refresh META.
    refreshDelay_ = 0;
    {
        BusyScope busy(*this);
        RequireFile(name);
        ProcessImageCache().AgeAll();
        caret_ = 0;
        selectionAnchor_ = -1;
        // Captured before the load so that FinishFileLoad can tell whether the same file was shown
        // again.
        const std::string previous = documentFile_;
        const int previousPosition = VScrollPos();
        // Only pages stop the sound; text files and pictures leave it playing.
        if (kind == FileKind::Page) StopSound();
        // The part read before a reader error is shown; the error goes on.
        try {
            core_.LoadFile(name, kind, Handlers());
        } catch (...) {
            // Runs on failure as well, so the part read so far gets a file name, a title and a
            // layout before the error propagates.
            FinishFileLoad(name, anchor, previous, previousPosition, kind);
            throw;
        }
        FinishFileLoad(name, anchor, previous, previousPosition, kind);
    }
    // Runs outside the busy scope. It is skipped when the load threw, because the rethrow leaves
    // the function first.
    FireMetaRefresh();
}

// The same file shown again without an anchor keeps its place.
void THTMLViewer::FinishFileLoad(const std::string& name, const std::string& anchor, const std::string& previous,
                                 int previousPosition, FileKind kind) {
    // Both names are full, normalized paths, so "./a.htm" and "a.htm" count as the same file.
    documentFile_ = FullPath(name);
    fileKind_ = kind;
    AfterParse();
    // An anchor wins. A different file starts at the top left; the same file keeps its vertical
    // position and its horizontal scroll.
    if (!anchor.empty()) {
        JumpToAnchor(anchor);
    } else if (documentFile_ != previous) {
        SetVScrollPos(0);
        hScroll_ = 0;
    } else {
        SetVScrollPos(previousPosition);
    }
    Invalidate();
}

void THTMLViewer::ShowHtmlBuffer(std::string_view buffer) {
    ShowFromMemory([&](const ReadHandlers& handlers) { core_.LoadHtml(buffer, handlers); });
}

void THTMLViewer::ShowHtmlStrings(const std::vector<std::string>& lines) {
    std::string joined;
    // Every line gets a newline, including the last one.
    for (const std::string& line : lines) joined += line + "\n";
    ShowHtmlBuffer(joined);
}

// The stream is read from its start.
void THTMLViewer::ShowHtmlStream(std::istream& stream) {
    // The error flags (such as eof from an earlier read) are cleared first, because seekg fails on
    // a stream in a failed state.
    stream.clear();
    stream.seekg(0);
    ShowHtmlBuffer(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

void THTMLViewer::ShowFromMemory(const std::function<void(const ReadHandlers&)>& read) {
    refreshDelay_ = 0;
    if (busy_) return;
    {
        BusyScope busy(*this);
        ProcessImageCache().AgeAll();
        caret_ = 0;
        selectionAnchor_ = -1;
        StopSound();
        read(Handlers());
        AfterParse();
        SetVScrollPos(0);
        hScroll_ = 0;
        // A document from memory has no file, so ExpandReference resolves against an empty folder
        // and PushHistory records nothing.
        documentFile_.clear();
        Invalidate();
    }
    FireMetaRefresh();
}

void THTMLViewer::ClearDocument() {
    if (busy_) return;
    {
        BusyScope busy(*this);
        core_.Clear();
    }
    base_.clear();
    // The base set through SetBase is lost as well, not only the page's own base.
    externalBase_.clear();
    baseTarget_.clear();
    title_.clear();
    caret_ = 0;
    selectionAnchor_ = -1;
    hScroll_ = 0;
    StopSound();
    ArrangeScrollBars();
    Invalidate();
}

void THTMLViewer::StopSound() {
    if (OnSoundRequest) OnSoundRequest("", 0, true);
}

// Only OnInclude reaches the reader.
ReadHandlers THTMLViewer::Handlers() const { return ReadHandlers{OnInclude}; }

void THTMLViewer::AfterParse() {
    const ReadResult& page = core_.PageInfo();
    title_ = page.Title;
    // A BASE in the page wins over one given through SetBase.
    base_ = page.Base.empty() ? externalBase_ : page.Base;
    baseTarget_ = page.BaseTarget;
    core_.Document().BackgroundImage();
    Layout();
}

void THTMLViewer::Layout() {
    core_.Layout(measurer_, LayoutViewWidth());
    // Recording the width lets SetSize skip the relayout when only the height changes.
    layoutWidth_ = width_;
    ++layoutCount_;
    ArrangeScrollBars();
}

// The view width the document is laid out for: the control less its frame
// and, when a vertical bar may show, the bar's room.
int THTMLViewer::LayoutViewWidth() const {
    // With a 400-pixel control, a border frame of 3 and a vertical bar 16 wide, text is laid out
    // for 381.
    const int frame = border_ == BorderStyle::NoFrame ? 1 : 3;
    const bool vertical = scrollStyle_ == ScrollStyle::Vertical || scrollStyle_ == ScrollStyle::Both;
    return width_ - frame - (vertical ? scrollBarWidth_ : 0);
}

void THTMLViewer::ArrangeScrollBars() {
    ScrollBarInput in;
    in.width = width_;
    in.height = height_;
    in.barWidth = scrollBarWidth_;
    // Both margins are taken off and the result is floored at 0.
    in.documentWidth = std::max(0, core_.DocumentWidth() - 2 * MarginWidth());
    in.documentHeight = core_.DocumentHeight();
    in.marginWidth = MarginWidth();
    in.style = scrollStyle_;
    in.border = border_;
    bars_ = quillery::ArrangeScrollBars(in);
}

void THTMLViewer::RelayoutKeepPosition() {
    if (busy_) return;
    BusyScope busy(*this);
    // A position code names a section and an offset rather than a pixel row, so it still points at
    // the same text after the relayout moves things.
    const std::int32_t code = PositionCode();
    Layout();
    RestorePosition(code);
}

void THTMLViewer::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    // A relayout happens only when the width changed, the viewer is idle and the document has
    // sections. In every other case just the bars are rearranged.
    if (width == layoutWidth_ || busy_ || core_.Document().Count() == 0) ArrangeScrollBars();
    else RelayoutKeepPosition();
    // A document shorter than the panel goes back to the top; otherwise the current position is
    // clamped again against the new height.
    if (core_.DocumentHeight() < PanelHeight()) RestorePosition(0);
    else SetVScrollPos(VScrollPos());
    hScroll_ = std::max(0, std::min(hScroll_, MaxHScroll()));
    Invalidate();
}

void THTMLViewer::Paint(platform::Canvas& canvas, const platform::Rect& clip) {
    core_.Paint(canvas, clip, LayoutViewWidth(), hScroll_);
}

void THTMLViewer::Invalidate() {
    if (OnChanged) OnChanged();
}

// ---- Scrolling and positions.

bool THTMLViewer::JumpToAnchor(const std::string& name) {
    if (name.empty()) return false;
    // A leading '#' is dropped and the name is looked up in upper case: "#Intro" finds "INTRO".
    const std::string upper = UpperAscii(name.front() == '#' ? name.substr(1) : name);
    const TSectionBase* section = core_.Names().Find(upper);
    if (section == nullptr) return false;
    SetVScrollPos(section->TopY);
    hScroll_ = 0;
    return true;
}

std::int32_t THTMLViewer::PositionCode() const {
    int top = 0;
    int index = 0;
    // No section at the scroll position gives 0, the top of the document.
    if (core_.Document().SectionAtY(VScrollPos(), top, index) == nullptr) return 0;
    // Section 3 with its top at 1200 and the view at 1250 gives 3 * 65536 + 50 = 196658.
    return index * 65536 + ((VScrollPos() - top) & 0xFFFF);
}

void THTMLViewer::RestorePosition(std::int32_t code) {
    // Negative codes are ignored. 196658 gives section 3 plus 50 pixels, and an index past the
    // last section changes nothing.
    if (code < 0) return;
    const int index = code / 65536;
    if (static_cast<std::size_t>(index) < core_.Document().Count())
        SetVScrollPos(core_.Document().SectionTop(index) + (code & 0xFFFF));
}

void THTMLViewer::SetVScrollPos(int y) {
    // Clamped to 0 through MaxVScroll, so the callers may pass any value.
    core_.SetPosition(std::max(0, std::min(y, MaxVScroll())));
    Invalidate();
}

void THTMLViewer::ScrollToY(int y) {
    const int clamped = std::min(std::max(y, 0), MaxVScroll());
    // Repaints only if the position actually changes.
    if (clamped != VScrollPos()) SetVScrollPos(clamped);
}

void THTMLViewer::SetHScrollPos(int x) {
    hScroll_ = std::max(0, std::min(x, MaxHScroll()));
    Invalidate();
}

bool THTMLViewer::Key(ViewerKey key) {
    // Returns whether the view moved. End aims at the document height, and SetVScrollPos clamps
    // that to the last scroll position.
    if (key == ViewerKey::Left || key == ViewerKey::Right) {
        const int old = hScroll_;
        SetHScrollPos(hScroll_ + (key == ViewerKey::Left ? -kHorizontalLineStep : kHorizontalLineStep));
        return hScroll_ != old;
    }
    const int old = VScrollPos();
    int y = old;
    switch (key) {
    case ViewerKey::PageUp: y -= bars_.verticalPageStep; break;
    case ViewerKey::PageDown: y += bars_.verticalPageStep; break;
    case ViewerKey::LineUp: y -= kVerticalLineStep; break;
    case ViewerKey::LineDown: y += kVerticalLineStep; break;
    case ViewerKey::Home: y = 0; break;
    case ViewerKey::End: y = core_.DocumentHeight(); break;
    default: break;
    }
    SetVScrollPos(y);
    return VScrollPos() != old;
}

// ---- Names.

std::string THTMLViewer::ExpandReference(const std::string& name) const {
    // A name starting with '/' is made into a normalized full path. A base of "dospath" in any
    // case leaves the reference as expanded. Otherwise it is resolved against the base, or against
    // the document's folder: in "/docs/a.htm", "img/b.png" becomes "/docs/img/b.png".
    const std::string reference = ExpandHtmlName(TrimBlanks(name), serverRoot_);
    if (!reference.empty() && reference.front() == '/') return FullPath(reference);
    if (LowerAscii(base_) == "dospath") return reference;
    const std::string prefix = base_.empty() ? FolderOf(documentFile_) : HtmlToDosName(base_);
    return FullPath(prefix + reference);
}

void THTMLViewer::SetBase(const std::string& base) {
    // externalBase_ is kept as the fallback AfterParse uses when the next page has no BASE.
    base_ = base;
    externalBase_ = base;
}

// ---- History.

void THTMLViewer::PushHistory(const std::string& oldName, const std::string& oldTitle, FileKind oldKind,
                              std::int32_t oldPosition) {
    // Index 0 is the newest entry. Nothing is pushed when the history is off, when there is no
    // file, or when file, kind and position are all unchanged.
    if (historyMaxCount_ < 1 || documentFile_.empty()) return;
    if (oldName == documentFile_ && oldKind == fileKind_ && oldPosition == PositionCode()) return;
    // The entry being left gets the old state, and the entries newer than it are dropped. With
    // [C,B,A] at index 1, loading D rewrites B, drops C, and the insert below gives [D,B,A].
    if (!history_.empty() && !oldName.empty()) {
        history_[static_cast<std::size_t>(historyIndex_)] = HistoryEntry{oldName, oldTitle, oldPosition, oldKind};
        history_.erase(history_.begin(), history_.begin() + historyIndex_);
    }
    historyIndex_ = 0;
    history_.insert(history_.begin(), HistoryEntry{documentFile_, title_, PositionCode(), fileKind_});
    // Only the oldest entries past the limit are cut.
    if (static_cast<int>(history_.size()) > historyMaxCount_) history_.resize(static_cast<std::size_t>(historyMaxCount_));
    if (OnHistoryChange) OnHistoryChange();
}

void THTMLViewer::ClearHistory() {
    const bool hadEntries = !history_.empty();
    history_.clear();
    historyIndex_ = 0;
    if (hadEntries && OnHistoryChange) OnHistoryChange();
}

// The entry left records where the reader was, so coming back returns there.
bool THTMLViewer::SetHistoryIndex(int index) {
    // A busy viewer, an index out of range or the current index returns false without loading.
    if (busy_ || index < 0 || index >= static_cast<int>(history_.size()) || index == historyIndex_) return false;
    HistoryEntry& current = history_[static_cast<std::size_t>(historyIndex_)];
    // The position is saved only if the entry still matches the shown file.
    if (current.fileName == documentFile_) current.position = PositionCode();
    const HistoryEntry target = history_[static_cast<std::size_t>(index)];
    // ShowFileOfType is used rather than ShowFile, so moving through the history pushes no new
    // entry. If it throws, the index stays where it was.
    ShowFileOfType(target.fileName, target.kind);
    historyIndex_ = index;
    RestorePosition(target.position);
    if (OnHistoryChange) OnHistoryChange();
    return true;
}

// ---- Text.

bool THTMLViewer::FindText(const std::string& text, bool matchCase) {
    if (text.empty()) return false;
    // Converted to UTF-32, so the selection length counts characters rather than UTF-8 bytes.
    const std::u32string wanted = Utf8Text(text);
    const int found = core_.Document().FindText(caret_, wanted, matchCase);
    if (found < 0) return false;
    core_.Document().SelStart = found;
    core_.Document().SelEnd = found + static_cast<int>(wanted.size());
    // The caret moves past the match, so the next call finds the next occurrence.
    caret_ = core_.Document().SelEnd;
    int x = 0;
    int y = 0;
    // The view scrolls only when the match lies above it or within 20 pixels of its bottom; the
    // match is then centred.
    if (core_.Document().CursorToXY(measurer_, found, x, y) &&
        (y < VScrollPos() || y > VScrollPos() + PanelHeight() - 20))
        ScrollToY(y - PanelHeight() / 2);
    Invalidate();
    return true;
}

// A control that takes the focus outside the view comes to its middle.
void THTMLViewer::ScrollControlIntoView(const TFormControlObj& control) {
    const int y = control.LineY;
    // Uses the same 20-pixel rule as FindText.
    if (y < VScrollPos() || y > VScrollPos() + PanelHeight() - 20) ScrollToY(y - PanelHeight() / 2);
    Invalidate();
}

void THTMLViewer::SelectAllText() {
    TSectionList& document = core_.Document();
    if (document.Count() == 0 || noSelect_) return;
    const TSectionBase& last = document[document.Count() - 1];
    document.SelStart = 0;
    // The selection ends at the last section's final cursor position.
    document.SelEnd = last.FirstCursor + last.CursorCount;
    Invalidate();
}

int THTMLViewer::SelTextLength() { return core_.Document().SelectionLength(); }

// A viewer that forbids selecting copies nothing, not even the word a search
// marked.
void THTMLViewer::CopySelection() {
    if (!noSelect_) core_.Document().CopySelection();
}

void THTMLViewer::SetSelLength(int length) {
    // Only 0 does anything: it collapses the selection to its start.
    if (length != 0) return;
    core_.Document().SelEnd = core_.Document().SelStart;
    Invalidate();
}

void THTMLViewer::SetCaretPos(int index) {
    // Negative indexes are ignored.
    if (index >= 0) caret_ = index;
}

// ---- Printing.

int THTMLViewer::PrintPages(platform::Printer& printer, int from, int to) {
    PrintSettings settings;
    settings.margins = PrintMargins{PrintMarginLeft, PrintMarginTop, PrintMarginRight, PrintMarginBottom};
    // An untitled document is printed under its file name.
    settings.title = title_.empty() ? documentFile_ : title_;
    settings.header = OnPrintHeader;
    settings.footer = OnPrintFooter;
    return PrintDocument(core_.Document(), printer, from, to, settings);
}

// ---- Properties.

void THTMLViewer::SetProcessing(bool value) {
    // Both events fire only on an actual change.
    if (value == busy_) return;
    busy_ = value;
    if (OnBusyChanged) OnBusyChanged(value);
    if (OnProcessing) OnProcessing(value);
}

// A change of the look that moves text: laid out again where the reader was.
void THTMLViewer::RelayoutForLook() {
    core_.ApplyLook();
    if (core_.Document().Count() > 0) RelayoutKeepPosition();
    Invalidate();
}

void THTMLViewer::SetDefFontName(const std::string& name) {
    // The comparison ignores case, so changing only the case of the name does nothing. Longer
    // names are cut to kMaxFontNameLength.
    if (LowerAscii(name) == LowerAscii(core_.Look().fontName)) return;
    core_.Look().fontName = name.substr(0, TSectionList::kMaxFontNameLength);
    RelayoutForLook();
}

void THTMLViewer::SetDefPreFontName(const std::string& name) {
    if (LowerAscii(name) == LowerAscii(core_.Look().preFontName)) return;
    core_.Look().preFontName = name.substr(0, TSectionList::kMaxFontNameLength);
    RelayoutForLook();
}

void THTMLViewer::SetDefFontSize(int size) {
    // Sizes below kMinFontSize are raised to it.
    core_.Look().fontSize = std::max(kMinFontSize, size);
    RelayoutForLook();
}

void THTMLViewer::SetCharSet(std::uint8_t charset) {
    core_.Document().Charset = charset;
    RelayoutForLook();
}

void THTMLViewer::SetDefFontColor(platform::Color color) {
    // A colour does not move text, so the fonts are refreshed without a relayout.
    core_.Look().text = color;
    core_.Document().FontColor = color;
    core_.Document().RefreshFonts();
}

void THTMLViewer::SetDefHotSpotColor(platform::Color color) {
    core_.Look().link = color;
    core_.Document().HotSpotColor = color;
    core_.Document().RefreshFonts();
    Invalidate();
}

void THTMLViewer::SetDefBackground(platform::Color color) {
    if (busy_) return;
    core_.Look().background = color;
    core_.Document().SetBackground(color);
    Invalidate();
}

void THTMLViewer::SetMarginWidth(int width) {
    // Values equal to the current one, negative, above kMaxMargin, or given while busy are
    // ignored.
    if (width == MarginWidth() || busy_ || width < 0 || width > kMaxMargin) return;
    core_.Look().marginWidth = width;
    if (core_.Document().Count() > 0) RelayoutKeepPosition();
    Invalidate();
}

void THTMLViewer::SetMarginHeight(int height) {
    if (height == MarginHeight() || busy_ || height < 0 || height > kMaxMargin) return;
    core_.Look().marginHeight = height;
    if (core_.Document().Count() > 0) RelayoutKeepPosition();
    Invalidate();
}

void THTMLViewer::SetViewImages(bool value) {
    if (value == ViewImages() || busy_) return;
    // The background image is fetched again and the text relaid out, since the images now take
    // room or stop taking it.
    core_.Document().ShowImages = value;
    if (core_.Document().Count() > 0) {
        core_.Document().BackgroundImage();
        RelayoutKeepPosition();
    }
    Invalidate();
}

void THTMLViewer::SetBorder(BorderStyle style) {
    if (style == border_) return;
    border_ = style;
    ArrangeScrollBars();
    Invalidate();
}

void THTMLViewer::SetScrollBars(ScrollStyle style) {
    if (style == scrollStyle_) return;
    // The view width depends on whether a vertical bar can show, so the document is laid out
    // again.
    scrollStyle_ = style;
    if (!busy_) {
        BusyScope busy(*this);
        Layout();
    }
    Invalidate();
}

void THTMLViewer::SetHistoryMaxCount(int count) {
    if (count < 0 || count == historyMaxCount_) return;
    // Lowering the limit empties the history; raising it keeps the history. A limit of 0 stops
    // PushHistory from recording.
    if (count < historyMaxCount_) ClearHistory();
    historyMaxCount_ = count;
}

void THTMLViewer::SetImageCacheCount(int count) {
    // Clamped to 0 through kMaxImageCacheCount before it is compared with the current count.
    const int clamped = std::min(kMaxImageCacheCount, std::max(0, count));
    if (clamped == imageCacheCount_) return;
    imageCacheCount_ = clamped;
    ProcessImageCache().SetCacheCount(clamped);
}

void THTMLViewer::SetNoSelect(bool value) {
    // Turning selection off also clears any selection already made; turning it on changes nothing
    // else.
    noSelect_ = value;
    if (!value) return;
    core_.Document().SelStart = -1;
    core_.Document().SelEnd = -1;
    Invalidate();
}

void THTMLViewer::SetServerRoot(const std::string& root) {
    std::string trimmed = TrimBlanks(root);
    // Blanks are trimmed and one trailing slash is dropped: " /srv/ " becomes "/srv".
    if (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    serverRoot_ = trimmed;
}

// ---- META refresh.

void THTMLViewer::HandleMeta(const std::string& httpEquiv, const std::string& content) {
    // Only an http-equiv of "refresh" in any case is decoded, and only while OnMetaRefresh is set.
    // The delay and URL wait until the load ends.
    if (!OnMetaRefresh || LowerAscii(httpEquiv) != "refresh") return;
    DecodeMetaRefresh(content, refreshDelay_, refreshUrl_);
}

void THTMLViewer::FireMetaRefresh() {
    // A delay of 0, including one reset at the start of a load, never fires.
    if (refreshDelay_ > 0 && OnMetaRefresh) OnMetaRefresh(refreshDelay_, refreshUrl_);
}

}  // namespace quillery
