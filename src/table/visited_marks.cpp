// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/visited_marks.h"

#include "table/table_wrappers.h"

namespace wayloom {

void PropagateVisited(Document& document, int row) {
    WorkTable& table = document.table;
    const ItnMark visited = table.mark(row) & VisitedBit;
    const int step = visited ? -1 : 1;
    for (int i = row + step; i >= 0 && i < table.rowCount(); i += step) {
        const ItnMark mark = table.mark(i);
        if ((mark & VisitedBit) == visited) break;
        RowItemChange change;
        change.row = i;
        change.mark = (mark & DestinationBit) | visited;
        SetRowItem(document, change);
        document.followJournal();
    }
}

}  // namespace wayloom
