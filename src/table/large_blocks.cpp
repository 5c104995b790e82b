// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/large_blocks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace wayloom {

namespace {
constexpr std::size_t HugePage = std::size_t{2} << 20;
// Below this a block is left to the ordinary allocator: huge pages would only round it up.
constexpr std::size_t LargeBlock = 4 * HugePage;

bool InHugePages(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return bytes >= LargeBlock;
#else
    return false;
#endif
}
}  // namespace

void* AllocateBlock(std::size_t bytes) {
    if (!InHugePages(bytes)) return ::operator new(bytes, std::align_val_t(alignof(std::max_align_t)));
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* block = std::aligned_alloc(HugePage, rounded);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, rounded, MADV_HUGEPAGE);  // a hint: without it the block works all the same
#endif
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (InHugePages(bytes))
        std::free(block);
    else
        ::operator delete(block, std::align_val_t(alignof(std::max_align_t)));
}

}  // namespace wayloom
