#pragma once
// The symbols the HTML scanner yields: one per recognised tag and, for the
// tags that have one, its closing form; then text, stray characters, unknown
// tags, the end of the source and the three symbols of the text-area and
// script modes.
//
// Closing forms are named <Tag>End, except TEXTAREA's and SCRIPT's, which are
// TextAreaEndTag and ScriptEndTag: TextAreaEnd and ScriptEnd are the symbols
// the text-area and script modes yield at their own end markers.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quillery {

enum class Sy : std::uint8_t {
    // Tags with an opening and a closing form.
    Html, HtmlEnd, Title, TitleEnd, Body, BodyEnd, Head, HeadEnd,
    B, BEnd, I, IEnd, H, HEnd, Em, EmEnd, Strong, StrongEnd, U, UEnd,
    Cite, CiteEnd, Var, VarEnd, Tt, TtEnd, Code, CodeEnd, Kbd, KbdEnd, Samp, SampEnd,
    Ol, OlEnd, Ul, UlEnd, Dir, DirEnd, Menu, MenuEnd, Dl, DlEnd, A, AEnd,
    Address, AddressEnd, BlockQuote, BlockQuoteEnd, Pre, PreEnd, Center, CenterEnd,
    Table, TableEnd, Td, TdEnd, Th, ThEnd, Caption, CaptionEnd, Form, FormEnd,
    TextArea, TextAreaEndTag, Select, SelectEnd, Option, OptionEnd, Font, FontEnd,
    Sub, SubEnd, Sup, SupEnd, Big, BigEnd, Small, SmallEnd, P, PEnd, Map, MapEnd,
    FrameSet, FrameSetEnd, NoFrames, NoFramesEnd, Script, ScriptEndTag, Div, DivEnd,
    S, SEnd, Strike, StrikeEnd, Tr, TrEnd,
    // Tags with an opening form only.
    Li, Br, Hr, Dd, Dt, Img, Base, Button, Input, Selected, BaseFont, Area, Frame,
    Page, BgSound, Wrap, Meta,
    // Everything else.
    Text,        // a text run or a decoded entity, in TokenText
    OtherChar,   // a character no rule takes (a lone '>', a control byte)
    UnknownTag,  // a tag whose name (or closing form) is not in the table
    Eof,         // the end of the source
    Eol,         // a line end in a text area
    TextAreaEnd, // "</textarea" in a text area
    ScriptEnd,   // "</script>" in a script
};

inline constexpr std::size_t kSymbolCount = static_cast<std::size_t>(Sy::ScriptEnd) + 1;

// A set of symbols, such as the symbols that end a part of a document.
class SymbolSet {
public:
    SymbolSet() = default;
    SymbolSet(std::initializer_list<Sy> symbols) {
        for (Sy symbol : symbols) Add(symbol);
    }

    bool Contains(Sy symbol) const { return bits_.test(Index(symbol)); }
    bool Empty() const { return bits_.none(); }

    SymbolSet& Add(Sy symbol) {
        bits_.set(Index(symbol));
        return *this;
    }
    SymbolSet& Add(const SymbolSet& other) {
        bits_ |= other.bits_;
        return *this;
    }
    // This set with the other symbols added; this set stays as it is.
    SymbolSet With(std::initializer_list<Sy> symbols) const {
        SymbolSet result = *this;
        for (Sy symbol : symbols) result.Add(symbol);
        return result;
    }

    friend SymbolSet operator|(SymbolSet left, const SymbolSet& right) { return left.Add(right); }
    bool operator==(const SymbolSet&) const = default;

private:
    static std::size_t Index(Sy symbol) { return static_cast<std::size_t>(symbol); }
    std::bitset<kSymbolCount> bits_;
};

}  // namespace quillery
