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

// Whether some unit of a name may need cleaning: a control character, '|', '>', or any unit beyond
// ASCII (which the exact rule then looks at). Eight units are compared at once.
bool MayChange(std::u16string_view text) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20), last = _mm_set1_epi16(0x7F);
    const __m128i bar = _mm_set1_epi16(u'|'), greater = _mm_set1_epi16(u'>');
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        // Below a blank or beyond 0x7F: one of the saturating differences is not zero.
        const __m128i outside = _mm_or_si128(_mm_subs_epu16(space, c), _mm_subs_epu16(c, last));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(c, bar), _mm_cmpeq_epi16(c, greater));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(outside, special), _mm_setzero_si128())) != 0xFFFF)
            return true;
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] < 0x20 || text[i] > 0x7F || text[i] == u'|' || text[i] == u'>') return true;
    return false;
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
    // Most names need no change, and one pass tells so (readers clean every entry of a file): a wide
    // look for any unit that may need one, and the exact rule only for names with such a unit (mostly
    // letters beyond ASCII, which need none).
    const auto changes = [](char16_t c) { return c < 0x80 ? c < 0x20 || c == u'|' || c == u'>' : IsDropped(c); };
    if (text.size() <= MaxNameLength && !IsBlank(text.front()) && !IsBlank(text.back()) &&
        (!MayChange(text) || std::none_of(text.begin(), text.end(), changes)))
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
