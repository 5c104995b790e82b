// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The similar-names check's index over the checked entries' names folded to one case:
// - every suffix of every name, sorted: the names that contain a name are the suffixes that begin
//   with it, one run of the sorted suffixes;
// - the distinct names, sorted, each linked to the longest other name that begins it: the names a
//   name contains are, for each of its suffixes, the chain of names that begin that suffix;
// - the collation keys of the names, for names equal but for punctuation, blanks and width.
// A group then comes from a few searches instead of a comparison with every later name.
#include <string>
#include <unordered_map>
#include <vector>

#include "search/check_groups.h"

namespace wayloom {

class NameIndex {
public:
    // `names`: the checked entries' names, position by position.
    NameIndex(const std::vector<std::u16string>& names, const NameCollator& loose);

    // Every later position whose name is similar to the one at `position`, in position order, as
    // SimilarMembersPairwise gives them.
    std::vector<GroupMember> members(int position) const;

private:
    struct Suffix {
        const char16_t* text;
        int size;
        int position;
    };
    std::u16string_view folded(int position) const {
        return std::u16string_view(text_).substr(start_[position], start_[position + 1] - start_[position]);
    }
    void namesContaining(std::u16string_view name, int position, std::vector<int>& out) const;
    void namesWithin(std::u16string_view name, int position, std::vector<int>& out) const;
    void laterThan(int node, int low, int high, int lo, int hi, int position, std::vector<int>& out) const;

    std::u16string text_;            // the folded names one after another
    std::vector<int> start_;         // where each position's name begins; one more at the end
    std::vector<Suffix> suffixes_;   // sorted
    std::vector<int> latest_;        // a tree over suffixes_ of the latest position in each span
    int leaves_ = 1;

    struct Distinct {
        std::u16string_view name;
        int parent;                  // the longest other distinct name that begins it, or -1
        std::vector<int> positions;  // ascending
    };
    std::vector<Distinct> distinct_;  // sorted by name
    std::vector<std::string> keys_;   // the collation key of each position
    std::unordered_map<std::string, std::vector<int>> byKey_;
};

}  // namespace wayloom
