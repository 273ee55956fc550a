// The length check of a copy to the clipboard.
#include "engine/htmlun2/errors.h"

namespace quillery {

void CheckCopyLength(std::size_t selectionLength) {
    if (selectionLength > kMaxCopyLength) throw EBufferTooSmall();
}

}  // namespace quillery
