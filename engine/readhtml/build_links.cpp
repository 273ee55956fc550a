// Links and anchors: A HREF opens a link drawn underlined in the link
// colour, closing A (or a table boundary) ends it, A NAME marks a place in
// the name list.
#include <optional>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/char_classes.h"

namespace quillery {
namespace {

std::string LinkText(const std::string& text) { return text.substr(0, THtmlBuilder::kMaxLinkText); }

std::string UpperCased(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(readhtml::UpperCase(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

// The attributes in the order written: each HREF starts a link (ending the
// one open), each NAME adds an anchor.
void THtmlBuilder::Anchor(int level) {
    for (const auto& a : Scanner.Attributes) {
        if (a->Which == HrefSy) {
            StartLink(a->Name);
        } else if (a->Which == NameSy) {
            AddName(a->Name, level);
        }
    }
}

void THtmlBuilder::StartLink(const std::string& href) {
    EndLink();
    std::optional<std::string> target;
    if (const TAttribute* found = Scanner.Attributes.Find(TargetSy)) target = LinkText(found->Name);
    CurrentUrl.Assign(LinkText(href), std::move(target));
    InAnchor = true;
    if (TMyFont* font = PushFont()) {
        font->Underline = true;
        font->Color = root_.HotSpotColor;
    }
    if (Section) Section->MarkLink(root_, CurrentFont(), Style, &CurrentUrl);
}

void THtmlBuilder::EndLink() {
    if (InAnchor) {
        CurrentUrl.Clear();
        InAnchor = false;
        PopFont();
    }
    if (Section) Section->MarkLink(root_, CurrentFont(), Style, nullptr);
}

void THtmlBuilder::AddName(const std::string& name, int level) {
    EnsureSection(level);
    names_.Add(UpperCased(name), Section.get());
}

}  // namespace quillery
