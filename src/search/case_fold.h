// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comparing texts without regard to case: each character is folded on its own (simple case
// folding), so a folded text keeps its length and positions.
#include <string>
#include <string_view>

namespace wayloom {

std::u16string FoldCase(std::u16string_view text);
// The same into `folded`, whose storage is reused.
void FoldCaseInto(std::u16string_view text, std::u16string& folded);

// Finds one text inside many, exactly or without regard to case; keeps its buffer between calls.
class TextMatcher {
public:
    TextMatcher(std::u16string_view part, bool caseSensitive);
    // The position of the first occurrence at or after `from`, or npos.
    std::size_t find(std::u16string_view text, std::size_t from = 0);
    bool matches(std::u16string_view text) { return find(text) != std::u16string_view::npos; }
    std::size_t partSize() const { return part_.size(); }

private:
    std::u16string part_;
    std::u16string folded_;
    bool caseSensitive_;
};

}  // namespace wayloom
