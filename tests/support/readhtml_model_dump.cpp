/*
 * Writes a read document model as text, one line per section, for comparing in tests. DumpModel
 * walks a cell's sections and names each by its exact type. It adds details by kind: text sections
 * get their level, alignment, list marks and font runs; heading spacers get their level; tables
 * get a settings line, then caption, rows and cells. Each cell's own DumpModel is indented
 * beneath, so nesting shows as deeper indent. root supplies the default font name and colour, so
 * only differences from them appear.
 */
#include "support/readhtml_model_dump.h"

#include <cstdio>
#include <typeinfo>

#include "engine/htmlsbs1/horz_line.h"
#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsbs1/page.h"
#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsbs1/spacers.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"

namespace quillery::testing {
namespace {

// Zero-padded lowercase hex of at least the given width. For example, Hex(0xff, 6) gives "0000ff";
// longer values keep all their digits.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// The size is always printed, then the b, i, u and s flags. For example "12bu #ff0000
// ->a.html@top" is a bold, underlined, red link to a.html in frame top.
std::string FontText(const TFontObj& run, const TSectionList& root) {
    const TMyFont& f = run.TheFont();
    std::string out = std::to_string(f.NormalSize);
    if (f.Bold) out += "b";
    if (f.Italic) out += "i";
    if (f.Underline) out += "u";
    if (f.StrikeOut) out += "s";
    if (f.Fixed) out += " fixed";
    // A fixed run is compared with PreFontName, any other run with FontName.
    if (f.Name != (f.Fixed ? root.PreFontName : root.FontName)) out += " '" + f.Name + "'";
    if (f.Color != root.FontColor) out += " #" + Hex(f.Color, 6);
    if (run.SubSup == 1) out += " sub";
    if (run.SubSup == 2) out += " sup";
    // A link shows when either its URL or its target is set, so a target alone prints "->@name".
    if (!run.UrlTarget().Url.empty() || !run.UrlTarget().Target.empty()) {
        out += " ->" + run.UrlTarget().Url;
        if (!run.UrlTarget().Target.empty()) out += "@" + run.UrlTarget().Target;
    }
    return out;
}

std::string PieceText(const TSection& section, int from, int to) {
    std::string out;
    for (int p = from; p < to; ++p) {
        const char32_t c = section.Text[static_cast<std::size_t>(p)];
        // An image byte with no image at that position falls through to the printable or hex
        // branches. Backslash is always hexed so escapes stay unambiguous: '\' gives "\x5c" and é
        // gives "\xe9".
        if (c == kImageByte && section.Images.ImageAt(p) != nullptr) {
            out += "[img " + section.Images.ImageAt(p)->Source + "]";
        } else if (c == kControlByte) {
            out += "[ctl]";
        } else if (c >= U' ' && c <= U'~' && c != U'\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x" + Hex(static_cast<unsigned>(c), 2);
        }
    }
    return out;
}

std::string Runs(const TSection& section, const TSectionList& root) {
    std::string out;
    for (std::size_t i = 0; i < section.Fonts.Count(); ++i) {
        const TFontObj& run = section.Fonts[i];
        // A run ends where the next one starts, or at the end of the text. Runs with no text, such
        // as a font change with nothing after it, are skipped.
        const int end = i + 1 < section.Fonts.Count() ? section.Fonts[i + 1].Pos : section.TextLength();
        if (end <= run.Pos) continue;
        out += " \"" + PieceText(section, run.Pos, end) + "\"{" + FontText(run, root) + "}";
    }
    return out;
}

std::string KindOf(const TSectionBase& section) {
    // typeid matches the exact type, so an unlisted subclass prints "?" rather than its base's
    // name.
    if (typeid(section) == typeid(TSection)) return "TSection";
    if (typeid(section) == typeid(TPreFormated)) return "TPreFormated";
    if (typeid(section) == typeid(TUListItem)) return "TUListItem";
    if (typeid(section) == typeid(TOListItem)) return "TOListItem";
    if (typeid(section) == typeid(TDListItem)) return "TDListItem";
    if (typeid(section) == typeid(TParagraphSpace)) return "TParagraphSpace";
    if (typeid(section) == typeid(THeadingSpace)) return "THeadingSpace";
    if (typeid(section) == typeid(THorzLine)) return "THorzLine";
    if (typeid(section) == typeid(TPage)) return "TPage";
    if (typeid(section) == typeid(ThtmlTable)) return "ThtmlTable";
    return "?";
}

std::string TextSectionLine(const TSection& section, const TSectionList& root) {
    std::string out = " L" + std::to_string(section.Level);
    if (section.Justify == Justification::Center) out += " center";
    if (section.Justify == Justification::Right) out += " right";
    // The list number comes first, then ListType appended as one character.
    if (const auto* ordered = dynamic_cast<const TOListItem*>(&section)) {
        out += " #" + std::to_string(section.ListNumber);
        out.push_back(static_cast<char>(ordered->ListType));
    }
    if (const auto* item = dynamic_cast<const TUListItem*>(&section); item != nullptr && item->Plain) out += " plain";
    if (section.ClearMode != 0) out += " clear=" + std::to_string(section.ClearMode);
    return out + ":" + Runs(section, root);
}

std::string Indented(const std::string& text, const std::string& indent) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        // Prefixes each newline-ended line. For example, "a\nb\n" with "  " gives "  a\n  b\n".
        // DumpModel ends every line with a newline.
        out += indent + text.substr(from, end + 1 - from);
        from = end + 1;
    }
    return out;
}

const char* VAlignName(CellVAlign valign) {
    // Any value that is not Top or Middle prints "bottom".
    return valign == CellVAlign::Top ? "top" : valign == CellVAlign::Middle ? "middle" : "bottom";
}

// TABLE as read: its settings, the caption, each row and each cell with
// what it holds, indented.
std::string TableModel(const ThtmlTable& table, const TSectionList& root) {
    std::string out;
    if (table.Border) out += " border";
    // A floating table shows its side. Otherwise only center or right alignment is printed, so a
    // plain left table shows neither.
    if (table.Floating) out += table.Justify == Justification::Left ? " float=left" : " float=right";
    else if (table.Justify == Justification::Center) out += " center";
    else if (table.Justify == Justification::Right) out += " right";
    out += " L" + std::to_string(table.Level) + " pad=" + std::to_string(table.CellPadding) +
           " spacing=" + std::to_string(table.CellSpacing);
    // A percent width keeps its stored number with a "/1000" suffix, so 500 prints
    // "width=500/1000".
    if (table.SpecWidth > 0) out += " width=" + std::to_string(table.SpecWidth) + (table.PercentWidth ? "/1000" : "");
    if (table.HasBackground) out += " bg=#" + Hex(table.BackgroundColor, 6);
    if (table.TooManyColumns) out += " too-many-columns";
    out += "\n";
    // Caption.Cell is dereferenced unchecked; the caption is printed only when it holds sections.
    if (table.Caption.Cell->Count() > 0) {
        out += std::string("  CAPTION ") + (table.CaptionOnTop ? "top" : "bottom") + "\n";
        out += Indented(DumpModel(*table.Caption.Cell, root), "    ");
    }
    for (const TCellList& row : table.Rows) {
        out += "  TR";
        if (row.HasBackground) out += " bg=#" + Hex(row.BackgroundColor, 6);
        out += "\n";
        for (const TCellObj& cell : row.Cells) {
            out += "    TD " + std::string(VAlignName(cell.VAlign));
            // The span is printed only when it is not 1x1, as columns x rows.
            if (cell.ColSpan != 1 || cell.RowSpan != 1) {
                out += " span=" + std::to_string(cell.ColSpan) + "x" + std::to_string(cell.RowSpan);
            }
            if (cell.SpecWidth > 0) out += " width=" + std::to_string(cell.SpecWidth) + (cell.PercentWidth ? "/1000" : "");
            if (cell.SpecHeight > 0) out += " height=" + std::to_string(cell.SpecHeight);
            // A cell may have no section list; both its background and its contents check for
            // that.
            if (cell.Cell && cell.Cell->HasBackground) out += " bg=#" + Hex(cell.Cell->BackgroundColor, 6);
            out += "\n";
            // A nested table recurses through DumpModel, and each level adds its own indent.
            if (cell.Cell) out += Indented(DumpModel(*cell.Cell, root), "      ");
        }
    }
    return out;
}

}  // namespace

std::string DumpModel(const TCell& cell, const TSectionList& root) {
    std::string out;
    for (const auto& section : cell) {
        out += KindOf(*section);
        // Tables are tested before the TSection cast. The continue skips the newline below, since
        // TableModel ends its own lines.
        if (const auto* table = dynamic_cast<const ThtmlTable*>(section.get())) {
            out += TableModel(*table, root);
            continue;
        }
        // The TSection cast matches any type derived from TSection, such as list items. KindOf has
        // already printed the exact name.
        if (const auto* text = dynamic_cast<const TSection*>(section.get())) {
            out += TextSectionLine(*text, root);
        } else if (const auto* heading = dynamic_cast<const THeadingSpace*>(section.get())) {
            out += " " + std::to_string(heading->HeadingLevel);
        }
        out += "\n";
    }
    return out;
}

// The root list is walked as a TCell with itself as the font reference, so the top level and table
// cells share one walker.
std::string DumpModel(const TSectionList& root) { return DumpModel(root, root); }

}  // namespace quillery::testing
