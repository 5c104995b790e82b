// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Groups of likely mistakes among the checked entries, which are kept by identity in the order the
// check began with ("positions"). A group is the entry at one position with every later entry that
// lies near it or has a similar name. These are the plain comparisons of every pair; the indexes
// (near_index.h, name_index.h) give the same groups faster.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/name_collation.h"
#include "table/document.h"

namespace wayloom {

// A later entry of a group: its position and, for near distances, its distance in metres.
struct GroupMember {
    int position = 0;
    std::int32_t distance = NoDistance;
    bool operator==(const GroupMember&) const = default;
};

// The table rows of the checked entries, position by position (-1 for an entry no longer there).
std::vector<int> RowsOfIds(const WorkTable& table, const std::vector<RowId>& ids);

// The similar-names rule: the longer name contains the shorter without regard to case (names of
// one length must be equal but for case), or the two are equal to `loose`, which ignores case,
// punctuation, blanks and width.
bool NamesSimilar(std::u16string_view s, std::u16string_view t, const NameCollator& loose);

std::vector<GroupMember> NearMembersPairwise(const Document& document, const std::vector<int>& rows, int position,
                                             std::int32_t threshold);
std::vector<GroupMember> SimilarMembersPairwise(const Document& document, const std::vector<int>& rows,
                                                int position, const NameCollator& loose);

struct GroupFound {
    int head = -1;  // the group's first entry; -1 when no position from the start has a group
    std::vector<GroupMember> members;
    bool cancelled = false;
};
// The first position from `from` whose group is not empty. `stop` is asked before each position
// and ends the scan, cancelled, when it answers true.
GroupFound FindFirstGroup(int from, int count, const std::function<bool(int)>& stop,
                          const std::function<std::vector<GroupMember>(int)>& membersAt);

}  // namespace wayloom
