// The tag vocabulary and which tags keep their attributes.
#include "engine/readhtml/tags.h"

#include <array>

namespace quillery {
namespace {

// Searched front to back by LookupTag, so the first entry with a given name wins; names are stored
// in upper case and compared exactly. The 48 entries with a closing form come first, then the 17
// opening-only ones whose end is std::nullopt, in the same order as Sy. TEXTAREA and SCRIPT close
// with TextAreaEndTag and ScriptEndTag, which leaves TextAreaEnd and ScriptEnd to the text-area
// and script modes.
constexpr std::array<TagName, 65> kTags = {{
    {"HTML", Sy::Html, Sy::HtmlEnd},
    {"TITLE", Sy::Title, Sy::TitleEnd},
    {"BODY", Sy::Body, Sy::BodyEnd},
    {"HEAD", Sy::Head, Sy::HeadEnd},
    {"B", Sy::B, Sy::BEnd},
    {"I", Sy::I, Sy::IEnd},
    {"H", Sy::H, Sy::HEnd},
    {"EM", Sy::Em, Sy::EmEnd},
    {"STRONG", Sy::Strong, Sy::StrongEnd},
    {"U", Sy::U, Sy::UEnd},
    {"CITE", Sy::Cite, Sy::CiteEnd},
    {"VAR", Sy::Var, Sy::VarEnd},
    {"TT", Sy::Tt, Sy::TtEnd},
    {"CODE", Sy::Code, Sy::CodeEnd},
    {"KBD", Sy::Kbd, Sy::KbdEnd},
    {"SAMP", Sy::Samp, Sy::SampEnd},
    {"OL", Sy::Ol, Sy::OlEnd},
    {"UL", Sy::Ul, Sy::UlEnd},
    {"DIR", Sy::Dir, Sy::DirEnd},
    {"MENU", Sy::Menu, Sy::MenuEnd},
    {"DL", Sy::Dl, Sy::DlEnd},
    {"A", Sy::A, Sy::AEnd},
    {"ADDRESS", Sy::Address, Sy::AddressEnd},
    {"BLOCKQUOTE", Sy::BlockQuote, Sy::BlockQuoteEnd},
    {"PRE", Sy::Pre, Sy::PreEnd},
    {"CENTER", Sy::Center, Sy::CenterEnd},
    {"TABLE", Sy::Table, Sy::TableEnd},
    {"TD", Sy::Td, Sy::TdEnd},
    {"TH", Sy::Th, Sy::ThEnd},
    {"CAPTION", Sy::Caption, Sy::CaptionEnd},
    {"FORM", Sy::Form, Sy::FormEnd},
    {"TEXTAREA", Sy::TextArea, Sy::TextAreaEndTag},
    {"SELECT", Sy::Select, Sy::SelectEnd},
    {"OPTION", Sy::Option, Sy::OptionEnd},
    {"FONT", Sy::Font, Sy::FontEnd},
    {"SUB", Sy::Sub, Sy::SubEnd},
    {"SUP", Sy::Sup, Sy::SupEnd},
    {"BIG", Sy::Big, Sy::BigEnd},
    {"SMALL", Sy::Small, Sy::SmallEnd},
    {"P", Sy::P, Sy::PEnd},
    {"MAP", Sy::Map, Sy::MapEnd},
    {"FRAMESET", Sy::FrameSet, Sy::FrameSetEnd},
    {"NOFRAMES", Sy::NoFrames, Sy::NoFramesEnd},
    {"SCRIPT", Sy::Script, Sy::ScriptEndTag},
    {"DIV", Sy::Div, Sy::DivEnd},
    {"S", Sy::S, Sy::SEnd},
    {"STRIKE", Sy::Strike, Sy::StrikeEnd},
    {"TR", Sy::Tr, Sy::TrEnd},
    {"LI", Sy::Li, std::nullopt},
    {"BR", Sy::Br, std::nullopt},
    {"HR", Sy::Hr, std::nullopt},
    {"DD", Sy::Dd, std::nullopt},
    {"DT", Sy::Dt, std::nullopt},
    {"IMG", Sy::Img, std::nullopt},
    {"BASE", Sy::Base, std::nullopt},
    {"BUTTON", Sy::Button, std::nullopt},
    {"INPUT", Sy::Input, std::nullopt},
    {"SELECTED", Sy::Selected, std::nullopt},
    {"BASEFONT", Sy::BaseFont, std::nullopt},
    {"AREA", Sy::Area, std::nullopt},
    {"FRAME", Sy::Frame, std::nullopt},
    {"PAGE", Sy::Page, std::nullopt},
    {"BGSOUND", Sy::BgSound, std::nullopt},
    {"WRAP", Sy::Wrap, std::nullopt},
    {"META", Sy::Meta, std::nullopt},
}};

// Built on the first call as a function-local static and shared by every later call. It holds
// opening symbols only, so any closing symbol, Sy::Text or Sy::UnknownTag tests false.
const SymbolSet& AttributeKeepers() {
    static const SymbolSet keepers = {
        Sy::Body,     Sy::P,     Sy::Br,      Sy::H,        Sy::Hr,     Sy::Base,     Sy::Ol,
        Sy::Ul,       Sy::Img,   Sy::A,       Sy::Table,    Sy::Td,     Sy::Tr,       Sy::Th,
        Sy::Caption,  Sy::Input, Sy::Form,    Sy::TextArea, Sy::Select, Sy::Option,   Sy::Font,
        Sy::BaseFont, Sy::Map,   Sy::Area,    Sy::FrameSet, Sy::Frame,  Sy::Script,   Sy::Div,
        Sy::BgSound,  Sy::Wrap,  Sy::Meta};
    return keepers;
}

}  // namespace

std::span<const TagName> TagTable() { return kTags; }

// A linear scan over the 65 entries with an exact, case-sensitive match. For example, ("BR",
// false) gives Sy::Br; ("BR", true) finds BR, but its end is empty, so it gives Sy::UnknownTag;
// and ("br", false) matches nothing and gives Sy::UnknownTag too.
Sy LookupTag(std::string_view upperName, bool closing) {
    for (const TagName& tag : kTags) {
        if (tag.name != upperName) continue;
        if (!closing) return tag.start;
        return tag.end.value_or(Sy::UnknownTag);
    }
    return Sy::UnknownTag;
}

// For example, Sy::B is not in the set, so the scanner drops B's attributes, while Sy::Font keeps
// them.
bool KeepsAttributes(Sy symbol) { return AttributeKeepers().Contains(symbol); }

// Sy::Text is the only member that is not a tag symbol; like AttributeKeepers, the set is made
// once, on first use.
const SymbolSet& ParagraphContentSymbols() {
    static const SymbolSet symbols = {Sy::Br,    Sy::H,     Sy::Hr,       Sy::Img,   Sy::Text,
                                      Sy::Table, Sy::Input, Sy::TextArea, Sy::Select};
    return symbols;
}

}  // namespace quillery
