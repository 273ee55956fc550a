#include "platform/core/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace quillery::platform {
namespace {

constexpr std::size_t kHeapStretch = 256u << 20;  // address space only: pages come as they are touched
constexpr std::uintptr_t kHugePage = 2u << 20;
constexpr std::size_t kGrowingAllocation = 64u << 10;  // below the size the allocator maps on its own

}  // namespace

void PreferHugePagesForHeap() {
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // The next growth of the heap takes the whole stretch at once, so that
    // it is one mapping the advice below covers, and later growth extends it.
    if (::mallopt(M_TOP_PAD, static_cast<int>(kHeapStretch)) == 0) return;
    // Held through a volatile pointer: the compiler may not drop the pair.
    void* volatile grow = std::malloc(kGrowingAllocation);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uintptr_t start = (before + kHugePage - 1) & ~(kHugePage - 1);
    if (after > start) ::madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

}  // namespace quillery::platform
