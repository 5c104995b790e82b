// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking for bytes in a file's text sixteen at a time (SSE2, which every x86-64 has; elsewhere one at
// a time). Only the text's own bytes are read, never one after it: readers run over exact buffers too
// (the fuzz targets give no read guard).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wayloom {

// The first `wanted` byte from `at`, or the end of the text. The first blocks are compared here: the
// fields and the texts between tags looked through are mostly short; longer runs go to memchr.
inline std::size_t FindByte(std::string_view text, std::size_t at, char wanted) {
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(wanted);
    for (const std::size_t wide = std::min(text.size(), at + 32); at + 16 <= wide; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern))))
            return at + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    if (at >= text.size()) return text.size();
    const void* found = std::memchr(text.data() + at, wanted, text.size() - at);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

// The first of two bytes from `at`, or the end of the text.
inline std::size_t FindEitherByte(std::string_view text, std::size_t at, char first, char second) {
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi8(first), other = _mm_set1_epi8(second);
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(block, one), _mm_cmpeq_epi8(block, other));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found)))
            return at + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    while (at < text.size() && text[at] != first && text[at] != second) ++at;
    return at;
}

// The first of two units from `at` in UTF-16 text, or its end.
inline std::size_t FindEitherUnit(std::u16string_view text, std::size_t at, char16_t first, char16_t second) {
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi16(static_cast<short>(first)), other = _mm_set1_epi16(static_cast<short>(second));
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(block, one), _mm_cmpeq_epi16(block, other));
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found)))
            return at + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
    }
#endif
    while (at < text.size() && text[at] != first && text[at] != second) ++at;
    return at;
}

}  // namespace wayloom
