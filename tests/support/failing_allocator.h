// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The global operator new of the memory tests' executable, which replaces the library's: it can be
// told to fail one allocation, and it notes the largest one made while watched. Every form of new
// and delete is replaced, so that AddressSanitizer sees malloc matched with free throughout.
#include <cstddef>
#include <cstdint>

namespace wayloom::test {

// The allocation `count` allocations from now (1: the next one, on any thread) throws
// std::bad_alloc, once; 0 disarms.
void FailAllocation(std::uint64_t count);
// True when the armed failure was thrown since it was armed.
bool AllocationFailed();

// Notes the largest allocation from now on; LargestAllocation tells it and stops watching.
void WatchAllocations();
std::size_t LargestAllocation();

// Calls attempt(k) for k = 1, 2, ...; each attempt arms FailAllocation(k) around the operation it
// tries, disarms it and checks what the operation left. The sweep ends at the first attempt in which
// no allocation failed, so that every allocation of the operation has failed once. Returns how many
// attempts saw a failure.
template <typename Attempt>
std::uint64_t FailEveryAllocation(Attempt attempt) {
    for (std::uint64_t k = 1;; ++k)
        if (!attempt(k)) return k - 1;
}

}  // namespace wayloom::test
