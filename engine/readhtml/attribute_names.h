#pragma once
// The attribute vocabulary: the names the scanner knows in tags and the
// symbols it stores for them.
#include <span>
#include <string_view>

#include "engine/htmlun2/symbols.h"

namespace quillery {

struct AttributeName {
    std::string_view name;  // upper case, as matched
    Symbol symbol;
};

// The 58 entries in table order.  VALUE stands twice; the first entry wins.
std::span<const AttributeName> AttributeTable();

// The symbol of an upper-case attribute name; OtherAttributeSy for a name
// the table does not hold.
Symbol LookupAttribute(std::string_view upperName);

}  // namespace quillery
