// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace wayloom::test {
namespace {

// Counts down to the allocation that must fail. Zero means disarmed.
std::atomic<std::uint64_t> countdown{0};
std::atomic<bool> failed{false};
std::atomic<bool> watching{false};
// The largest size requested while watching is on. It is only ever raised.
std::atomic<std::size_t> largest{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    // The relaxed load keeps a disarmed countdown from being decremented below zero. fetch_sub
    // returns the value before the decrement, so after FailAllocation(1) the very next allocation
    // sees 1 and throws, and the countdown is left at zero.
    if (countdown.load(std::memory_order_relaxed) > 0 && countdown.fetch_sub(1) == 1) {
        failed = true;
        throw std::bad_alloc();
    }
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load();
        // On failure, compare_exchange_weak reloads seen. The loop ends once this size is stored
        // or another thread has stored one at least as large.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    // Raising a zero-byte request to one byte keeps malloc from returning the null pointer that
    // the check below would turn into bad_alloc.
    if (size == 0) size = 1;
    // aligned_alloc needs a size that is a whole multiple of the alignment, so the size is rounded
    // up: 40 bytes at alignment 32 becomes 64.
    void* p = alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                        : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

// The nothrow forms of new report an armed failure, or exhaustion, by returning null instead of
// throwing.
void* AllocateNoThrow(std::size_t size, std::size_t alignment = 0) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void FailAllocation(std::uint64_t count) {
    // The flag is cleared before arming, so AllocationFailed reports only a failure thrown under
    // this arming.
    failed = false;
    countdown = count;
}

bool AllocationFailed() { return failed; }

void WatchAllocations() {
    largest = 0;
    watching = true;
}

std::size_t LargestAllocation() {
    watching = false;
    return largest;
}

}  // namespace wayloom::test

using wayloom::test::Allocate;
using wayloom::test::AllocateNoThrow;

// Every form of new goes through Allocate, which gets memory from malloc or aligned_alloc, and
// every form of delete below frees it with free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
