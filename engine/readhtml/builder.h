#pragma once
// THtmlBuilder: the second half of the HTML reader.  It takes the scanner's
// symbols one at a time and builds the document model directly: a set of
// parse procedures, one per tag family, each running until it meets a
// symbol that ends it or that belongs to an enclosing procedure (its stop
// set).  Markup out of place is never an error: a symbol that no procedure
// wants is skipped.
//
// One builder serves one read.  It owns the scanner and the reader state
// the scanner does not hold: the font stack, the open section and the
// container receiving finished sections, the open link and form, the
// alignment and style flags, and what the page says about itself.
//
// The procedures recurse for CENTER and DIV, lists and tables; the depth
// of that nesting is capped (kMaxNesting), and past it a nested construct
// is not entered: its opening tag is skipped and reading goes on at the
// current level, so that no page can exhaust the stack.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/htmlsubs/document_host.h"
#include "engine/htmlsubs/fonts.h"
#include "engine/htmlsubs/section.h"
#include "engine/readhtml/readhtml.h"
#include "engine/readhtml/build_forms.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

class TCell;
class TFormControlObj;
class ThtmlForm;
class TListBoxFormControlObj;
class TTextAreaFormControlObj;
class TSectionList;

class THtmlBuilder {
public:
    static constexpr int kFontStackSize = 25;
    static constexpr int kMaxNesting = 200;
    // A link's URL and target are kept to this many bytes: every font run
    // and section made while the link is open holds a copy.
    static constexpr std::size_t kMaxLinkText = 2048;

    // Starts the reader state for the root: its font, an open section at
    // level 0.  The scanner reads `source` with the include handler.
    THtmlBuilder(TSectionList& root, TNameList& names, std::unique_ptr<HtmlSource> source,
                 const ReadHandlers& handlers = {});
    THtmlBuilder(const THtmlBuilder&) = delete;
    THtmlBuilder& operator=(const THtmlBuilder&) = delete;

    // Reads the whole page into the root.  However the read ends (an
    // EParseError included), the open section is added to CurrentCell.
    void ReadDocument();
    // Reads the source as plain text: one pre-formatted line per line.
    void ReadPlainText();
    ReadResult Result() const { return {Title, Base, BaseTarget}; }

    // ---- reader state ----
    HtmlScanner Scanner;
    std::array<TMyFont, kFontStackSize> FontStack;  // FontStack[FontTop - 1] is the current font
    int FontTop = 1;                                // 1 .. kFontStackSize
    std::unique_ptr<TSection> Section;              // the section receiving text, or none
    TCell* CurrentCell;                             // the container receiving finished sections
    ThtmlForm* CurrentForm = nullptr;               // owned by the root's FormList
    TUrlTarget CurrentUrl;                          // the open link
    bool InAnchor = false;
    int BaseFontSize;                               // 1..7
    Justification Justify = Justification::Left;    // for new sections
    ReaderStyle Style;                              // style flags and sub/superscript
    std::string Title;
    std::string Base;
    std::string BaseTarget;

    // ---- parse procedures ----
    // Each starts at the current symbol and leaves the first symbol it did
    // not take as the current one.  `level` is the list level of the
    // sections they open.
    //
    // The body flow: until the end of the source or a closing BODY (taken);
    // it returns at a symbol of `stop` that it does not take itself.
    void ParseFlow(int level, const SymbolSet& stop);
    // One inline or block symbol of the flow (InlineSymbols()).
    void HandleInline(int level);
    // One list level, from its opening tag: until any closing list tag (left
    // for the caller), the end of the source, or a symbol of `stop`.
    void ParseList(int level, Sy listSymbol, const SymbolSet& stop);
    // From TABLE past its closing tag.
    void ParseTable(int level);
    // From PRE past its closing tag (or a closing TD or TH).
    void ParsePre(int level);
    // From TEXTAREA, SELECT, MAP or SCRIPT to the tag or mark that ends it,
    // which stays current.  The lines and options go to the control made
    // for them (none: read and dropped).
    void ParseTextArea(TTextAreaFormControlObj* memo);
    void ParseSelect(TListBoxFormControlObj* list);
    void ParseMap();
    void ParseScript(DocumentHost& host);

    // ---- fonts ----
    TMyFont& CurrentFont() { return FontStack[static_cast<std::size_t>(FontTop - 1)]; }
    // A copy of the current font on top of the stack; null when it is full.
    TMyFont* PushFont();
    void PopFont();
    // FONT or BASEFONT: true when a font with new settings was pushed.
    bool ApplyFont(Sy symbol, bool inPre);
    // BIG or SMALL: true when a font one size larger or smaller was pushed.
    bool StepFontSize(Sy symbol);

private:
    // Counts one level of recursion while it lives.
    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting() { --depth_; }

    private:
        int& depth_;
    };
    // False at the nesting cap: the construct at Sym is then skipped.
    bool CanNest() const { return nesting_ < kMaxNesting; }

    Sy Sym() const { return Scanner.Sym; }
    void Next() { Scanner.NextSymbol(); }

    // Sections.
    void OpenSection(int level, Justification justify);
    void OpenSection(int level, Justification justify, const TMyFont& font);
    void OpenPreLine(int level);
    void EnsureSection(int level);
    void CloseSection();
    void AddToCell(std::unique_ptr<TSectionBase> section);
    void ChangeFont();
    void AddText(std::string_view text);
    // The open section's text grows in this one large buffer, lent to the
    // section while it is open; when it closes the text is copied out at its
    // final size.  Growing each section's own string through every size
    // cost more in the allocator than the whole layout.
    static constexpr std::size_t kTextBufferSize = 24 * 1024;
    NarrowText textBuffer_;

    // Flow.
    bool HandleBlock(int level, const SymbolSet& stop);
    void ReadTitle();
    void ReadBody();
    void ReadBase();
    void ReadMeta();
    void ReadBgSound();
    void HorizontalRule();
    void ListBlock(const SymbolSet& stop);
    void CenterOrDiv(int level, const SymbolSet& stop);

    // Inline.
    bool SharedInline(int level, bool inPre);
    bool TextInline(int level);
    bool BlockInline(int level);
    void ParagraphBreak(int level);
    void SetStyle(Sy symbol);
    void SetSubSup(Sy symbol, int level);
    void LineBreak(int level);
    void Heading(int level);
    void HeadingEnd();
    void FixedFont();
    void PopAndChangeFont();
    void Address(int level);
    void AddressEnd();
    void Image(int level);
    void Page();
    void FontTag(Sy symbol, bool inPre);
    void SizeStep(Sy symbol);

    // Links and names.
    void Anchor(int level);
    void StartLink(const std::string& href);
    void EndLink();
    void AddName(const std::string& name, int level);

    // Lists.
    void ListItem(Sy listSymbol, int level, char32_t type, int& number, bool plain);
    void DefinitionItem(int level);

    // Tables.
    struct TableProgress;
    void TableSymbol(TableProgress& progress, int level);
    void LeaveCell(TableProgress& progress);
    void CloseTableCell(TableProgress& progress);
    void TableCell(TableProgress& progress, int level);
    void TableRow(TableProgress& progress);
    void TableCaption(TableProgress& progress, int level);

    // Forms.
    void FormControl(Sy symbol, int level);
    void Input(int level);
    void AddControl(std::unique_ptr<TFormControlObj> control);

    // Pre-formatted text.
    bool PreTag(int level, std::string& pending);
    void FlushPre(std::string& pending);
    void EndPreLine(int level, std::string& pending);

    TSectionList& root_;
    TNameList& names_;
    ReadHandlers handlers_;
    int nesting_ = 0;
    // Tables past the nesting cap inside the innermost table being read: their
    // row, cell and caption tags are skipped, their content joins the open cell.
    int tablesPastCap_ = 0;
};

}  // namespace quillery
