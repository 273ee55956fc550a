// MAP: a client-side image map.  Its AREA tags give the areas; anything
// else up to the closing MAP is skipped.  A map without its closing tag
// swallows the rest of the page and is dropped.
#include <memory>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/image_map.h"
#include "engine/readhtml/builder.h"

namespace quillery {

// Leaves the closing MAP (or the end of the source) as the current symbol.
void THtmlBuilder::ParseMap() {
    const TAttribute* name = Scanner.Attributes.Find(NameSy);
    auto map = std::make_unique<TMapItem>(name != nullptr ? name->Name : std::string());
    Next();
    while (Sym() != Sy::MapEnd && Sym() != Sy::Eof) {
        if (Sym() == Sy::Area) map->AddArea(Scanner.Attributes);
        Next();
    }
    if (Sym() == Sy::MapEnd) root_.MapList.push_back(std::move(map));
}

}  // namespace quillery
