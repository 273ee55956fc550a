// A text section's text as a whole: search, copying the selection, and
// the narrowest and widest widths it can be laid out in.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/htmlsubs/form_control.h"
#include "engine/latin1/case.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery {
namespace {

constexpr std::size_t kMaxCompared = 255;

char32_t CodePoint(char c) { return static_cast<unsigned char>(c); }

bool SameIgnoringCase(std::string_view a, std::u32string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (Latin1Upper(CodePoint(a[i])) != Latin1Upper(b[i])) return false;
    }
    return true;
}

// The text as Latin-1 bytes, or none when a character has no byte (and so
// cannot occur in a section's text).
std::optional<std::string> Latin1Bytes(std::u32string_view text) {
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 255) return std::nullopt;
        bytes[i] = static_cast<char>(text[i]);
    }
    return bytes;
}

// The search through text holding characters beyond Latin-1, or looking
// for one: character by character, case folded across scripts.
int FindWide(const NarrowText& hay, std::size_t from, std::u32string_view text, bool matchCase) {
    const std::u32string_view needle = matchCase ? text : text.substr(0, std::min(text.size(), kMaxCompared + 1));
    const auto same = [matchCase](char32_t a, char32_t b) { return a == b || (!matchCase && FoldCase(a) == FoldCase(b)); };
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && same(hay[i + k], needle[k])) ++k;
        if (k == needle.size()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int TSection::FindText(int start, std::u32string_view text, bool matchCase) {
    if (text.empty()) return -1;
    const std::string_view hay = Text.Bytes();
    std::size_t from = static_cast<std::size_t>(std::max(0, start - FirstCursor));
    if (from >= hay.size()) return -1;
    const std::optional<std::string> narrowNeedle = Latin1Bytes(text);
    if (Text.HasWide() || !narrowNeedle) {
        const int found = FindWide(Text, from, text, matchCase);
        return found < 0 ? -1 : FirstCursor + found;
    }
    if (matchCase) {
        const std::optional<std::string>& needle = narrowNeedle;
        const std::size_t found = hay.find(*needle, from);
        return found == std::string_view::npos ? -1 : FirstCursor + static_cast<int>(found);
    }
    const char32_t lower = Latin1Lower(text.front());
    const char32_t upper = Latin1Upper(text.front());
    const std::u32string_view rest = text.substr(1, std::min(text.size() - 1, kMaxCompared));
    for (std::size_t i = from; i < hay.size(); ++i) {
        if (CodePoint(hay[i]) != lower && CodePoint(hay[i]) != upper) continue;
        if (hay.size() - i - 1 < rest.size()) return -1;
        if (SameIgnoringCase(hay.substr(i + 1), rest)) return FirstCursor + static_cast<int>(i);
    }
    return -1;
}

void TSection::CopySelection(SelTextCount& buffer) {
    const TSectionList& root = *ParentList;
    const int selFrom = root.SelStart - FirstCursor;
    const int selTo = root.SelEnd - FirstCursor;
    for (const LineRec& line : Lines) {
        if (line.Count == 0) continue;
        const int lineEnd = line.Start + line.Count;
        if (lineEnd <= selFrom || line.Start >= selTo) continue;
        if (selFrom <= line.Start) {
            // Three spaces a list level's worth of indent, up to the widest
            // image or rule: a line beside floats that reach far writes no more.
            for (int step = std::min(line.LineIndent, kMaxAttributePixels) / 35; step > 0; --step) {
                buffer.AddText("   ");
            }
        }
        const int from = std::max(selFrom, line.Start);
        const int to = std::min(selTo, lineEnd);
        buffer.AddNarrowText(Text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        if (selTo >= lineEnd) buffer.AddText("\r\n");
    }
}

void TSection::MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) {
    Fonts.Prepare(measurer);
    int floats = 0;
    int widestImage = 0;
    for (const auto& image : Images) {
        image->Measure(measurer, 0, Fonts.RunAt(image->Pos));
        if (image->IsFloat()) {
            floats = std::min(floats + image->ImageWidth + image->HSpace, IndentManager::kMaxReach);
        } else {
            widestImage = std::max(widestImage, image->ImageWidth);
        }
    }
    // Words end at spaces and image bytes.  The unwrapped width goes
    // through the measurer a run at a time, as line layout's text does.
    int widestWord = 0;
    int word = 0;
    std::int64_t unwrapped = 0;
    ForEachPiece(0, TextLength(), [&](const Piece& piece) {
        if (piece.image != nullptr) {
            if (!piece.image->IsFloat()) unwrapped += piece.image->ImageWidth;
            word = 0;
            return true;
        }
        if (piece.control != nullptr) {
            word += piece.control->Width();
            unwrapped += piece.control->Width();
        } else {
            const platform::Font& font = piece.run->NativeFont();
            for (int p = piece.start; p < piece.start + piece.count; ++p) {
                const char32_t c = Text[static_cast<std::size_t>(p)];
                word = c == U' ' ? 0 : word + font.Advance(c);
                widestWord = std::max(widestWord, word);
            }
            unwrapped += WithMeasurableText(piece.start, piece.count, [&](auto text) {
                return measurer.FitText(font, text, IndentManager::kMaxReach).width;
            });
        }
        widestWord = std::max(widestWord, word);
        return true;
    });
    minWidth = std::max(widestImage, widestWord) + floats + Indent;
    maxWidth = static_cast<int>(std::min<std::int64_t>(unwrapped, IndentManager::kMaxReach)) + floats + Indent;
}

}  // namespace quillery
