// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory for the work table's rows. A block of many megabytes is asked for in huge pages where the
// system gives them on request: a million rows fill about 100 MB in one read, and the first touch
// of each 2 MB then costs one page fault instead of 512. Untouched room still costs no memory.
#include <cstddef>

namespace wayloom {

// Aligned for any row; throws std::bad_alloc.
void* AllocateBlock(std::size_t bytes);
// `bytes` as given to AllocateBlock.
void FreeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace wayloom
