// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/sort_record.h"

#include <cstdint>

#include "table/sort_rows.h"

namespace wayloom {

SortRecord* RecordSort(Document& document, int column, bool ascending) {
    SortRecord* record = document.journal.AddRecord(
        SortRecord{.column = static_cast<std::uint8_t>(column), .ascending = ascending}, true);
    if (record) {
        const int count = document.table.rowCount();
        record->pairs.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) record->pairs[i].mark = document.table.mark(i);
    }
    return record;
}

void NoteSortedOrder(SortRecord& record, const std::vector<int>& order) {
    const int count = static_cast<int>(order.size());
    std::vector<int> positionOf(order.size());
    for (int i = 0; i < count; ++i) positionOf[order[i]] = i;
    for (int i = 0; i < count; ++i) record.pairs[i].after = positionOf[i];
}

void Undo(Replay& replay, const SortRecord& sort) {
    const CommandFrame frame(replay.document, SortFrame());
    ArrangeUnsorted(replay.document, sort);
}
void Redo(Replay& replay, const SortRecord& sort) {
    const CommandFrame frame(replay.document, SortFrame());
    ArrangeSorted(replay.document, sort.column, sort.ascending, nullptr);
}

}  // namespace wayloom
