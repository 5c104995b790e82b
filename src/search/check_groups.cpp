// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/check_groups.h"

#include <unordered_map>

#include "search/case_fold.h"
#include "table/base_point.h"

namespace wayloom {

std::vector<int> RowsOfIds(const WorkTable& table, const std::vector<RowId>& ids) {
    // One pass over the table, looking each row up among the ids: as cheap for a group's few ids as
    // for all of them.
    std::unordered_map<RowId, std::size_t> indexOf;
    indexOf.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) indexOf.emplace(ids[i], i);
    std::vector<int> rows(ids.size(), -1);
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto found = indexOf.find(table.rowId(row));
        if (found != indexOf.end()) rows[found->second] = row;
    }
    return rows;
}

bool NamesSimilar(std::u16string_view s, std::u16string_view t, const NameCollator& loose) {
    const std::u16string a = FoldCase(s), b = FoldCase(t);
    const bool contained = s.size() < t.size() ? b.find(a) != std::u16string::npos : a.find(b) != std::u16string::npos;
    return contained || loose.compare(s, t) == 0;
}

std::vector<GroupMember> NearMembersPairwise(const Document& document, const std::vector<int>& rows, int position,
                                             std::int32_t threshold) {
    std::vector<GroupMember> members;
    const int a = rows[position];
    if (a < 0 || !document.table.hasBothCoordinates(a)) return members;
    for (int j = position + 1; j < static_cast<int>(rows.size()); ++j) {
        if (rows[j] < 0) continue;
        const std::int32_t d = ComputeDistance(document, a, rows[j]);
        if (d <= threshold) members.push_back({j, d});
    }
    return members;
}

std::vector<GroupMember> SimilarMembersPairwise(const Document& document, const std::vector<int>& rows,
                                                int position, const NameCollator& loose) {
    std::vector<GroupMember> members;
    if (rows[position] < 0) return members;
    const std::u16string s = document.table.text(rows[position], ColumnName);
    for (int j = position + 1; j < static_cast<int>(rows.size()); ++j)
        if (rows[j] >= 0 && NamesSimilar(s, document.table.text(rows[j], ColumnName), loose)) members.push_back({j});
    return members;
}

GroupFound FindFirstGroup(int from, int count, const std::function<bool(int)>& stop,
                          const std::function<std::vector<GroupMember>(int)>& membersAt) {
    GroupFound found;
    for (int i = std::max(from, 0); i < count; ++i) {
        if (stop(i)) {
            found.cancelled = true;
            return found;
        }
        std::vector<GroupMember> members = membersAt(i);
        if (!members.empty()) {
            found.head = i;
            found.members = std::move(members);
            return found;
        }
    }
    return found;
}

}  // namespace wayloom
