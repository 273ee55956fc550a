/*
 * Builds the text picture of a laid-out container by walking its sections in order, summing the
 * FlowHeight of the earlier sections to get each one's y. A text section adds one line per
 * LineRec, with images, controls and escaped characters shown inline. A table adds its grid, its
 * caption and each cell that is not a filler. It then recurses into each cell's content through
 * DumpCell with a deeper indent, which is why DumpCell and DumpTable call each other. Everything
 * is appended to one output string passed down by reference.
 */
#include "engine/htmlsubs/dump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/htmlsubs/cell.h"
#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/table.h"

namespace quillery {
namespace {

// The class name without its namespace.
std::string KindOf(const TSectionBase& section) {
    // Demangles the dynamic type with the Itanium C++ ABI; the unique_ptr frees the malloc'd
    // result with std::free.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(section).name(), nullptr, nullptr, &status), std::free);
    // When demangling fails (a nonzero status or a null result), the raw typeid name is used.
    std::string kind = status == 0 && name ? name.get() : typeid(section).name();
    // Keeps what follows the last '::', so quillery::TSection becomes TSection; a name without
    // '::' is returned whole.
    const std::size_t colons = kind.rfind("::");
    return colons == std::string::npos ? kind : kind.substr(colons + 2);
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string LineText(const TSection& section, const LineRec& line) {
    std::string out;
    section.ForEachPiece(line.Start, line.Count, [&](const TSection::Piece& piece) {
        if (piece.image != nullptr) {
            const TImageObj& image = *piece.image;
            // Left gives left, Right gives right, and any other alignment gives img.
            const char* kind = image.Align == ImageAlign::Left ? "left" : image.Align == ImageAlign::Right ? "right" : "img";
            out += "[" + std::string(kind) + " " + Size(image.ImageWidth, image.ImageHeight) + "]";
        } else if (piece.control != nullptr) {
            out += "[ctl " + Size(piece.control->Width(), piece.control->Height()) + "]";
        } else {
            for (int p = piece.start; p < piece.start + piece.count; ++p) {
                const char32_t c = section.Text[static_cast<std::size_t>(p)];
                // Backslash is escaped too, so every backslash in the output starts an escape. A
                // tab prints as \x09, and a character above 0xFF prints with more digits, e.g.
                // \x2014, which the 12-byte buffer still holds.
                if (c >= U' ' && c <= U'~' && c != U'\\') {
                    out.push_back(static_cast<char>(c));
                } else {
                    char escaped[12];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
                    out += escaped;
                }
            }
        }
        return true;
    });
    return out;
}

void DumpLines(const TSection& section, std::string& out) {
    for (const LineRec& line : section.Lines) {
        out += "  line y=" + std::to_string(line.Top) + " x=" + std::to_string(line.LineIndent) +
               " w=" + std::to_string(section.LineTextWidth(line)) + " h=" + std::to_string(line.SpaceBefore) + "+" +
               std::to_string(line.LineHeight) + "+" + std::to_string(line.SpaceAfter) +
               " d=" + std::to_string(line.Descent);
        // paint= appears only when PaintHeight differs from Height(), which keeps ordinary lines
        // short.
        if (line.PaintHeight != line.Height()) out += " paint=" + std::to_string(line.PaintHeight);
        out += " '" + LineText(section, line) + "'\n";
    }
}

std::string Joined(const std::vector<int>& values) {
    std::string out;
    // There is no comma before the first value: {20,18} gives 20,18, and an empty vector gives an
    // empty string.
    for (int value : values) out += (out.empty() ? "" : ",") + std::to_string(value);
    return out;
}

// Declared ahead because DumpTable and DumpCell call each other for nested tables.
void DumpCell(const TCell& cell, const std::string& indent, std::string& out);

// The table's place and grid, then each container: the caption and every
// real cell with its place relative to the table's top and the container's
// left, and its content one step further in.
void DumpTable(const ThtmlTable& table, const std::string& indent, std::string& out) {
    std::vector<int> rows;
    for (const TCellList& row : table.Rows) rows.push_back(row.RowHeight);
    out += indent + "  table x=" + std::to_string(table.Indent) + " w=" + std::to_string(table.TableWidth) +
           " grid=" + std::to_string(table.GridX) + "+" + std::to_string(table.GridWidth) + " cols=" + Joined(table.Widths) +
           " rows=" + Joined(rows) + "\n";
    // Rows start below a top caption. With a caption of 20 on top, the rows start at 20 and the
    // caption at 0; a bottom caption sits at RowsHeight.
    const int rowsTop = table.CaptionOnTop ? table.CaptionHeight : 0;
    if (table.CaptionHeight > 0) {
        const int captionTop = table.CaptionOnTop ? 0 : rowsTop + table.RowsHeight;
        out += indent + "  caption y=" + std::to_string(captionTop) + " h=" + std::to_string(table.CaptionHeight) + "\n";
        DumpCell(*table.Caption.Cell, indent + "    ", out);
    }
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        const TCellList& row = table.Rows[r];
        for (std::size_t c = 0; c < row.Cells.size(); ++c) {
            const TCellObj& cell = row.Cells[c];
            // Filler cells are skipped but still counted, so the r,c printed are grid positions.
            if (cell.IsFiller()) continue;
            // Spacing is added to the position and taken from the size. With GridX 0, column left
            // 0, spacing 2 and Width 20, this prints x=2 and a width of 18.
            out += indent + "  cell " + std::to_string(r) + "," + std::to_string(c) +
                   " x=" + std::to_string(table.GridX + table.ColumnLeft(c) + table.CellSpacing) +
                   " y=" + std::to_string(rowsTop + row.Top + table.CellSpacing) + " " +
                   Size(cell.Width - table.CellSpacing, cell.Height - table.CellSpacing) +
                   " v=" + std::to_string(cell.VOffset) + "\n";
            DumpCell(*cell.Cell, indent + "    ", out);
        }
    }
}

void DumpCell(const TCell& cell, const std::string& indent, std::string& out) {
    int top = 0;
    for (const auto& section : cell) {
        out += indent + KindOf(*section) + " y=" + std::to_string(top) + " flow=" + std::to_string(section->FlowHeight) +
               " paint=" + std::to_string(section->PaintHeight) + " cursors=" + std::to_string(section->FirstCursor) +
               "+" + std::to_string(section->CursorCount) + "\n";
        if (const auto* text = dynamic_cast<const TSection*>(section.get())) {
            std::string lines;
            DumpLines(*text, lines);
            // Prefixes each line of the text section's dump with this container's indent; every
            // line DumpLines appends ends in '\n', so find never returns npos here.
            std::size_t from = 0;
            while (from < lines.size()) {
                const std::size_t end = lines.find('\n', from);
                out += indent + lines.substr(from, end + 1 - from);
                from = end + 1;
            }
        } else if (const auto* table = dynamic_cast<const ThtmlTable*>(section.get())) {
            DumpTable(*table, indent, out);
        }
        // The next section's y sums FlowHeight, not PaintHeight.
        top += section->FlowHeight;
    }
}

}  // namespace

std::string DumpLayout(const TCell& cell) {
    std::string out;
    DumpCell(cell, "", out);
    return out;
}

}  // namespace quillery
