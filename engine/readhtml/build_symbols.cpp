/*
 * Each group is a function-local static set, built on first use and returned by reference, so
 * callers may keep the reference. ParseList relies on the list tests and the inline set to decide
 * what it handles, and the table code relies on the cell stops to end each cell's flow.
 */
#include "engine/readhtml/build_symbols.h"

namespace quillery {

bool OpensList(Sy symbol) {
    return symbol == Sy::Ol || symbol == Sy::Ul || symbol == Sy::Dir || symbol == Sy::Menu || symbol == Sy::Dl ||
           symbol == Sy::BlockQuote;
}

// This tests against the same set ListClosers returns, so ParseList's loop and the stop set it
// hands CenterOrDiv agree on what ends a list.
bool ClosesList(Sy symbol) { return ListClosers().Contains(symbol); }

const SymbolSet& ListClosers() {
    static const SymbolSet closers{Sy::OlEnd, Sy::UlEnd, Sy::DirEnd, Sy::MenuEnd, Sy::DlEnd, Sy::BlockQuoteEnd};
    return closers;
}

const SymbolSet& InlineSymbols() {
    // P, PRE and TABLE belong here as well, so ParseList passes them to HandleInline, which
    // dispatches them before trying the other groups.
    static const SymbolSet symbols{
        Sy::P,       Sy::PEnd,       Sy::B,        Sy::BEnd,     Sy::Strong, Sy::StrongEnd, Sy::I,
        Sy::IEnd,    Sy::Em,         Sy::EmEnd,    Sy::Cite,     Sy::CiteEnd, Sy::Var,      Sy::VarEnd,
        Sy::U,       Sy::UEnd,       Sy::S,        Sy::SEnd,     Sy::Strike, Sy::StrikeEnd, Sy::Sub,
        Sy::SubEnd,  Sy::Sup,        Sy::SupEnd,   Sy::Br,       Sy::H,      Sy::HEnd,      Sy::Tt,
        Sy::TtEnd,   Sy::Code,       Sy::CodeEnd,  Sy::Kbd,      Sy::KbdEnd, Sy::Samp,      Sy::SampEnd,
        Sy::FontEnd, Sy::BigEnd,     Sy::SmallEnd, Sy::Address,  Sy::AddressEnd, Sy::Pre,   Sy::Img,
        Sy::A,       Sy::AEnd,       Sy::Text,     Sy::Table,    Sy::Input,  Sy::Select,    Sy::Form,
        Sy::FormEnd, Sy::TextArea,   Sy::TextAreaEndTag, Sy::Font, Sy::BaseFont, Sy::Big,   Sy::Small,
        Sy::Map,     Sy::Page,       Sy::Script,
    };
    return symbols;
}

bool IsStyleTag(Sy symbol) {
    static const SymbolSet styles{Sy::B,   Sy::BEnd, Sy::Strong, Sy::StrongEnd, Sy::I,      Sy::IEnd,
                                  Sy::Em,  Sy::EmEnd, Sy::Cite,  Sy::CiteEnd,   Sy::Var,    Sy::VarEnd,
                                  Sy::U,   Sy::UEnd, Sy::S,      Sy::SEnd,      Sy::Strike, Sy::StrikeEnd};
    return styles.Contains(symbol);
}

const SymbolSet& CellStopSymbols() {
    // TableSymbol also uses this set to drop the cell and row tags of tables that were skipped at
    // the nesting cap.
    static const SymbolSet stops{Sy::TableEnd, Sy::Td, Sy::TdEnd, Sy::Tr, Sy::TrEnd,
                                 Sy::Th,       Sy::ThEnd, Sy::Caption, Sy::CaptionEnd};
    return stops;
}

}  // namespace quillery
