// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry_name.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wayloom {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

// Control characters and the invisible joiners, direction marks and bidi controls that pasted
// text often carries.
bool IsDropped(char16_t c) {
    return c < 0x20 || (c >= 0x200C && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x206A && c <= 0x206F);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// A unit that cleaning changes: a control character, '|' and '>' (blanks), or a dropped one.
bool Changes(char16_t c) { return c == u'|' || c == u'>' || IsDropped(c); }

// Whether some unit of a name needs cleaning. Readers ask it of every entry of a file, and most
// names need none: eight units are looked at at once.
bool AnyChanges(std::u16string_view text) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), space = _mm_set1_epi16(0x20);
    const __m128i bar = _mm_set1_epi16(u'|'), greater = _mm_set1_epi16(u'>');
    // A unit within [first, first + span]: its distance from `first`, wrapped, is at most `span`.
    const auto within = [&](__m128i c, char16_t first, short span) {
        const __m128i distance = _mm_sub_epi16(c, _mm_set1_epi16(static_cast<short>(first)));
        return _mm_cmpeq_epi16(_mm_subs_epu16(distance, _mm_set1_epi16(span)), zero);
    };
    // The last block overlaps the one before rather than leave a tail of units one at a time.
    for (; i < text.size() && text.size() >= 8; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + std::min(i, text.size() - 8)));
        const __m128i control = _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(space, c), zero), _mm_set1_epi16(-1));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(c, bar), _mm_cmpeq_epi16(c, greater));
        const __m128i dropped =
            _mm_or_si128(_mm_or_si128(within(c, 0x200C, 3), within(c, 0x202A, 4)), within(c, 0x206A, 5));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, special), dropped)) != 0) return true;
    }
#endif
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), Changes);
}

}  // namespace

std::size_t TrimText(std::u16string& text) {
    // Blanks are trimmed before control characters are dropped, so a blank that precedes a trailing
    // control character stays; callers that need no outer blanks turn controls into blanks first.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::size_t out = 0;
    for (std::size_t i = begin; i < end; ++i)
        if (!IsDropped(text[i])) text[out++] = text[i];
    text.resize(out);
    return out;
}

std::size_t CleanEntryName(std::u16string& text) {
    if (text.empty()) return 0;
    // Most names need no change, and one pass tells so.
    if (text.size() <= MaxNameLength && !IsBlank(text.front()) && !IsBlank(text.back()) && !AnyChanges(text))
        return text.size();
    if (text.size() > MaxNameLength) {
        // Never leave half of a surrogate pair at the cut: it would not survive conversion to UTF-8.
        std::size_t cut = MaxNameLength;
        if (IsHighSurrogate(text[cut - 1])) --cut;
        text.resize(cut);
    }
    std::replace_if(
        text.begin(), text.end(),
        [](char16_t c) { return c == u'|' || c == u'>' || c == u'\t' || c == u'\r' || c == u'\n'; }, u' ');
    TrimText(text);
    // Dropping other control characters can expose blanks at either end (" \x01 " leaves " ");
    // a second pass keeps the name free of outer blanks and makes an all-blank name unusable.
    return TrimText(text);
}

}  // namespace wayloom
