// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing UTF-16 text as bytes: ASCII, nearly every character of a file, goes eight units at once.
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wayloom {

// The units of `text` from `at` on that are ASCII and none of `Excluded`, up to the first other one,
// each stored as its byte from `out` on (or not at all, `out` null); the index of that first other
// unit, or the end. Eight bytes are stored at a time: the caller's room holds at least a byte a unit.
template <char16_t... Excluded>
inline std::size_t AsciiRun(std::u16string_view text, std::size_t at, char* out) {
    const std::size_t from = at;
#if defined(__SSE2__)
    const __m128i last = _mm_set1_epi16(0x7F), zero = _mm_setzero_si128();
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        if (out) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (at - from)), _mm_packus_epi16(block, block));
        __m128i plain = _mm_cmpeq_epi16(_mm_subs_epu16(block, last), zero);
        ((plain = _mm_andnot_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(Excluded))), plain)), ...);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(plain));
        if (mask != 0xFFFF) return at + static_cast<std::size_t>(__builtin_ctz(~mask)) / 2;
    }
#endif
    for (; at < text.size() && text[at] < 0x80 && ((text[at] != Excluded) && ...); ++at)
        if (out) out[at - from] = static_cast<char>(text[at]);
    return at;
}

}  // namespace wayloom
