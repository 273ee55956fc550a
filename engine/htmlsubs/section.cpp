/*
 * Builds one text section as the reader feeds it. Text is appended with a leading space dropped
 * where it would double one, and a new font run starts at each text position where the style
 * changes. Images and visible form controls each take one marker byte in the text and are found
 * again from those bytes by position. The copy constructor rebuilds a section for another section
 * list, sharing font and URL objects but copying images. RefreshFonts rebuilds every run from the
 * parent list's current font settings.
 */
#include "engine/htmlsubs/section.h"

#include <algorithm>

#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/symbols.h"

namespace quillery {
namespace {

bool IsFloatByte(const TSection& section, int pos) {
    const TImageObj* image = section.Images.ImageAt(pos);
    return image != nullptr && image->IsFloat();
}

// True while the section holds nothing but floating images.
bool OnlyFloats(const TSection& section) {
    // An empty text also counts as only floats; the first byte that is not a floating image ends
    // the check.
    for (int pos = 0; pos < section.TextLength(); ++pos) {
        if (!IsFloatByte(section, pos)) return false;
    }
    return true;
}

}  // namespace

TSection::TSection(int level, Justification justify, const TUrlTarget& url, const TMyFont& font,
                   const StyleFlags& flags)
    : Level(level), Indent(level * IndentManager::kLevelIndent), Justify(justify) {
    TMyFont styled = font;
    styled.AddStyle(flags);
    Fonts.Emplace(0, styled, url);
}

TSection::TSection(TSectionList& root, const TSection& source)
    : Level(source.Level), Text(source.Text), Indent(source.Indent), ListNumber(source.ListNumber),
      ListKind(source.ListKind), Justify(source.Justify), ClearMode(source.ClearMode) {
    CopyBaseFrom(source);
    for (const TFontObj& run : source.Fonts) {
        // Runs share the source's font and URL objects rather than copying them.
        TFontObj& copy = Fonts.Emplace(run.Pos, run.SharedFont(), run.SharedUrl());
        copy.SubSup = run.SubSup;
    }
    for (const auto& image : source.Images) Images.Add(std::make_unique<TImageObj>(root, *image));
    // Controls are windows of the viewer that shows the source; the copy
    // keeps their places in the text (a printed page paints them itself).
    if (source.controls_) {
        controls_ = std::make_unique<Controls>();
        controls_->placed = source.controls_->placed;
        controls_->positions = source.controls_->positions;
    }
}

std::unique_ptr<TSectionBase> TSection::Clone(TSectionList& root) const {
    return std::make_unique<TSection>(root, *this);
}

bool TSection::DropsLeadingSpace() const {
    // A leading space is dropped after nothing, after a space, or after only floating images,
    // unless KeepsSpaces.
    return !KeepsSpaces() && (Text.empty() || Text.StoredByte(Text.size() - 1) == ' ' || OnlyFloats(*this));
}

void TSection::AddText(std::u32string_view text) {
    if (text.empty()) return;
    // Only one leading space goes: " x" after "a " appends "x".
    if (text.front() == U' ' && DropsLeadingSpace()) text.remove_prefix(1);
    Text.append(text);
}

void TSection::AddUtf8Text(std::string_view utf8) {
    if (utf8.empty()) return;
    if (utf8.front() == ' ' && DropsLeadingSpace()) utf8.remove_prefix(1);
    Text.AppendUtf8(utf8);
}

void TSection::ChangeFont(TSectionList& root, const TMyFont& font, const ReaderStyle& style) {
    TMyFont styled = font;
    styled.AddStyle(style.flags);
    // Sub- and superscripts shrink to three quarters of their size, so 12 becomes 9.
    if (style.subSup != 0) styled.SetNormalSize(root.FontSize, styled.NormalSize * 3 / 4);
    std::shared_ptr<const RunFont> shared = root.SharedFonts.Share(styled);
    // A new run starts only if text was added since the last one, and it keeps that run's URL;
    // otherwise the last run is restyled in place, so empty runs do not pile up.
    if (Fonts[Fonts.Count() - 1].Pos != TextLength()) {
        std::shared_ptr<const TUrlTarget> url = Fonts[Fonts.Count() - 1].SharedUrl();
        Fonts.Emplace(TextLength(), shared, std::move(url));
    }
    TFontObj& run = Fonts[Fonts.Count() - 1];
    run.SetFont(std::move(shared));
    run.SubSup = style.subSup;
}

void TSection::MarkLink(TSectionList& root, const TMyFont& font, const ReaderStyle& style, const TUrlTarget* url) {
    ChangeFont(root, font, style);
    TFontObj& run = Fonts[Fonts.Count() - 1];
    // A null url ends the link; otherwise the run holds its own copy of the target.
    run.SetUrl(url != nullptr ? std::make_shared<const TUrlTarget>(*url) : nullptr);
}

TImageObj& TSection::AddImage(TSectionList& root, const TAttributeList& attributes, TCell* cell) {
    // Pos is taken before the marker byte is appended, so it names that byte.
    TImageObj* image = Images.Add(std::make_unique<TImageObj>(root, cell, TextLength(), attributes));
    Text.push_back(kImageByte);
    return *image;
}

void TSection::AddFormControl(std::unique_ptr<TFormControlObj> control) {
    if (!control) return;
    if (!controls_) controls_ = std::make_unique<Controls>();
    TFormControlObj* raw = control.get();
    controls_->owned.push_back(std::move(control));
    // An image button's byte is its image's, just written.
    raw->Pos = raw->Hidden() ? std::max(0, TextLength() - 1) : TextLength();
    // Hidden controls get a Pos but no byte and no entry in placed, so ControlAt never finds them.
    if (raw->Hidden()) return;
    controls_->placed.push_back(raw);
    controls_->positions.push_back(TextLength());
    Text.push_back(kControlByte);
}

const std::vector<TFormControlObj*>& TSection::FormControls() const {
    // A shared empty list for sections without controls.
    static const std::vector<TFormControlObj*> kNone;
    return controls_ ? controls_->placed : kNone;
}

TFormControlObj* TSection::ControlAt(int pos) const {
    if (!controls_) return nullptr;
    const std::vector<int>& positions = controls_->positions;
    // positions only grows in text order, so a binary search finds the control behind a marker
    // byte.
    const auto it = std::lower_bound(positions.begin(), positions.end(), pos);
    if (it == positions.end() || *it != pos) return nullptr;
    return controls_->placed[static_cast<std::size_t>(it - positions.begin())];
}

void TSection::ShareFonts(FontTable& table) {
    Fonts.DropEmptyTail(TextLength());
    Fonts.ShareFonts(table);
    Fonts.ShrinkToFit();
}

void TSection::SetClear(const TAttributeList& attributes) {
    const TAttribute* clear = attributes.Find(ClearSy);
    if (clear == nullptr) return;
    std::string value = clear->Name;
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Any CLEAR value other than LEFT or RIGHT, such as ALL, gives 3.
    if (value == "LEFT") {
        ClearMode = 1;
    } else if (value == "RIGHT") {
        ClearMode = 2;
    } else {
        ClearMode = 3;
    }
}

Justification TSection::EnsureContent() {
    // An empty section gets one space, so it has a character to lay out.
    if (Text.empty()) Text.push_back(U' ');
    return Justify;
}

void TSection::RefreshFonts() {
    TSectionList& root = *ParentList;
    for (TFontObj& run : Fonts) {
        TMyFont font = run.TheFont();
        // Fixed-pitch runs take the PRE font name, and link runs take the hot-spot colour.
        font.Name = font.Fixed ? root.PreFontName : root.FontName;
        font.Charset = root.Charset;
        font.SetNormalSize(root.FontSize, font.NormalSize);
        font.Color = run.UrlTarget().Url.empty() ? root.FontColor : root.HotSpotColor;
        run.SetFont(root.SharedFonts.Share(font));
    }
}

bool TSection::CharAt(int cursor, char32_t& ch, CursorObject& object) {
    // The cursor counts across the document; subtracting FirstCursor gives the position in this
    // section.
    const int pos = cursor - FirstCursor;
    if (pos < 0 || pos >= TextLength()) return false;
    ch = Text[static_cast<std::size_t>(pos)];
    // Only marker bytes report an image or a control; any other character leaves both null.
    object.image = ch == kImageByte ? Images.ImageAt(pos) : nullptr;
    object.control = ch == kControlByte ? ControlAt(pos) : nullptr;
    return true;
}

int TSection::LineAtY(int y) const {
    // Lines are in order of Top: the last one starting at or above y.
    const auto it = std::upper_bound(Lines.begin(), Lines.end(), y,
                                     [](int value, const LineRec& line) { return value < line.Top; });
    // A y above the first line, or in a gap below the line found, gives -1.
    if (it == Lines.begin()) return -1;
    const LineRec& line = *(it - 1);
    if (y >= line.Top + line.Height()) return -1;
    return static_cast<int>(it - Lines.begin()) - 1;
}

}  // namespace quillery
