#pragma once
// ALIGN values of paragraphs, headings, DIV and table cells.
#include <optional>

#include "engine/htmlsubs/section.h"
#include "engine/htmlun2/attributes.h"

namespace quillery {

// ALIGN=LEFT, CENTER or RIGHT (any case); none for any other value or when
// the tag has no ALIGN.
std::optional<Justification> AlignmentOf(const TAttributeList& attributes);

}  // namespace quillery
