// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace wayloom {

void FoldCaseInto(std::u16string_view text, std::u16string& folded) {
    folded.clear();
    for (std::size_t i = 0; i < text.size();) {
        // For ASCII, only A–Z change, each shifted by 32 to lower case.
        if (text[i] < 0x80) {
            const char16_t c = text[i++];
            folded += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
            continue;
        }
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        // A fold that would change the text's length in UTF-16 units keeps the character.
        if (U16_LENGTH(f) != U16_LENGTH(c)) f = c;
        if (f <= 0xFFFF) {
            folded += static_cast<char16_t>(f);
        } else {
            folded += static_cast<char16_t>(U16_LEAD(f));
            folded += static_cast<char16_t>(U16_TRAIL(f));
        }
    }
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    FoldCaseInto(text, folded);
    return folded;
}

TextMatcher::TextMatcher(std::u16string_view part, bool caseSensitive)
    : part_(caseSensitive ? std::u16string(part) : FoldCase(part)), caseSensitive_(caseSensitive) {}

std::size_t TextMatcher::find(std::u16string_view text, std::size_t from) {
    if (caseSensitive_) return text.find(part_, from);
    // folded_ is reused across calls so its buffer can be kept. Because folding keeps lengths,
    // `from` indexes the folded text just as it indexes the original.
    FoldCaseInto(text, folded_);
    const std::size_t at = folded_.find(part_, from);
    return at == std::u16string::npos ? std::u16string_view::npos : at;
}

}  // namespace wayloom
