// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The near-distance check's index: every checked entry with both coordinates, as a point of the
// unit sphere, filed in a grid of cubes a little larger than the threshold's chord. Two entries
// within the threshold lie in the same or neighbouring cubes, so a group needs only those measured,
// with ComputeDistance itself so that every distance is the one the pairwise scan gives.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "search/check_groups.h"

namespace wayloom {

class NearIndex {
public:
    // `rows`: the table rows of the checked entries, position by position.
    NearIndex(const Document& document, const std::vector<int>& rows, std::int32_t threshold);

    // The group of the entry at `position`: every later entry within the threshold, in position
    // order, as NearMembersPairwise gives it. `rows` as the table stands now (the same values).
    std::vector<GroupMember> members(const Document& document, const std::vector<int>& rows, int position) const;

private:
    struct Filed {
        std::uint64_t cell;
        int position;
    };
    std::uint64_t cellOf(int position) const;

    std::int32_t threshold_;
    double cellSize_;
    std::vector<double> xyz_;         // three per position; NaN for an entry without a point
    std::vector<Filed> filed_;        // by cell, then by position
    std::unordered_map<std::uint64_t, std::pair<int, int>> ranges_;  // a cell's run in filed_
};

}  // namespace wayloom
