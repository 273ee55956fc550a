// Looking up tag attributes by symbol.
#include "engine/htmlun2/attributes.h"

namespace quillery {

// A linear scan in list order, so when a tag repeats an attribute the first one wins; an empty
// list gives null.
const TAttribute* TAttributeList::Find(Symbol which) const {
    for (const auto& attribute : *this) {
        if (attribute->Which == which) return attribute.get();
    }
    return nullptr;
}

bool TAttributeList::Find(Symbol which, const TAttribute*& found) const {
    const TAttribute* first = Find(which);
    if (first == nullptr) return false;
    found = first;
    return true;
}

// This repeats the scan rather than calling the const Find, so it can hand back a mutable pointer
// without a cast.
bool TAttributeList::Find(Symbol which, TAttribute*& found) {
    for (const auto& attribute : *this) {
        if (attribute->Which == which) {
            found = attribute.get();
            return true;
        }
    }
    return false;
}

}  // namespace quillery
