// The font stack: FONT and BASEFONT, BIG and SMALL, and the pushes and pops
// of the other tags that change the font for a while.
#include <algorithm>
#include <optional>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/link_names.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/colors.h"
#include "engine/readhtml/font_sizes.h"

namespace quillery {
namespace {

// What a FONT or BASEFONT tag asks for.
struct FontRequest {
    std::optional<int> htmlSize;
    std::optional<platform::Color> color;
    std::optional<std::string> face;
};

// SIZE: "+n" and "-n" are relative to the base font size, a plain number is
// the size itself; the result lies in 1..7.
int HtmlSizeOf(const TAttribute& size, int baseFontSize) {
    const bool relative = !size.Name.empty() && (size.Name.front() == '+' || size.Name.front() == '-');
    const long long wanted = relative ? static_cast<long long>(baseFontSize) + size.Value : size.Value;
    return static_cast<int>(std::clamp<long long>(wanted, kMinHtmlSize, kMaxHtmlSize));
}

// FACE: the first name of the list, trimmed; none when that is empty.  A
// face name is kept to the length the root keeps for its own.
std::optional<std::string> FaceOf(const std::string& text) {
    std::string face = TrimBlanks(std::string_view(text).substr(0, text.find(',')));
    if (face.empty()) return std::nullopt;
    if (face.size() > TSectionList::kMaxFontNameLength) face.resize(TSectionList::kMaxFontNameLength);
    return face;
}

FontRequest ReadFontRequest(const TAttributeList& attributes, bool isFont, int baseFontSize) {
    FontRequest request;
    for (const auto& a : attributes) {
        if (a->Which == SizeSy) {
            request.htmlSize = HtmlSizeOf(*a, baseFontSize);
        } else if (isFont && a->Which == ColorSy) {
            platform::Color color = 0;
            if (ColorFromText(a->Name, color)) request.color = color;
        } else if (isFont && a->Which == FaceSy) {
            if (auto face = FaceOf(a->Name)) request.face = std::move(face);
        }
    }
    return request;
}

}  // namespace

TMyFont* THtmlBuilder::PushFont() {
    if (FontTop >= kFontStackSize) return nullptr;
    FontStack[static_cast<std::size_t>(FontTop)] = CurrentFont();
    ++FontTop;
    return &CurrentFont();
}

void THtmlBuilder::PopFont() {
    if (FontTop > 1) --FontTop;
}

bool THtmlBuilder::ApplyFont(Sy symbol, bool inPre) {
    const bool isFont = symbol == Sy::Font;
    if (!isFont && (CurrentCell != &root_ || !root_.Empty())) return false;
    const FontRequest request = ReadFontRequest(Scanner.Attributes, isFont, BaseFontSize);
    if (!isFont && request.htmlSize) BaseFontSize = *request.htmlSize;
    TMyFont* font = PushFont();
    if (font == nullptr) return false;
    if (!request.htmlSize && !request.color && !request.face) return false;
    if (request.color) font->Color = *request.color;
    if (request.htmlSize) font->SetNormalSize(root_.FontSize, FontSizeForHtmlSize(*request.htmlSize, inPre));
    if (request.face) font->Name = *request.face;
    return true;
}

bool THtmlBuilder::StepFontSize(Sy symbol) {
    const auto& sizes = kNormalFontSizes;
    const auto found = std::find(sizes.begin(), sizes.end(), CurrentFont().NormalSize);
    if (found == sizes.end()) return false;
    const bool bigger = symbol == Sy::Big;
    if ((bigger && found + 1 == sizes.end()) || (!bigger && found == sizes.begin())) return false;
    const int size = bigger ? *(found + 1) : *(found - 1);
    TMyFont* font = PushFont();
    if (font == nullptr) return false;
    font->SetNormalSize(root_.FontSize, size);
    return true;
}

// TT, CODE, KBD, SAMP: the pre-formatted face.
void THtmlBuilder::FixedFont() {
    TMyFont* font = PushFont();
    if (font == nullptr) return;
    font->Name = root_.PreFontName;
    font->SetNormalSize(root_.FontSize, kFixedFontSize);
    font->Fixed = true;
    ChangeFont();
}

// The closing forms of TT, CODE, KBD, SAMP, FONT, BIG and SMALL pop
// whatever font is on top, never the base font.
void THtmlBuilder::PopAndChangeFont() {
    PopFont();
    ChangeFont();
}

void THtmlBuilder::FontTag(Sy symbol, bool inPre) {
    if (ApplyFont(symbol, inPre)) ChangeFont();
}

void THtmlBuilder::SizeStep(Sy symbol) {
    if (StepFontSize(symbol)) ChangeFont();
}

}  // namespace quillery
