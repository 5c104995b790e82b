// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/add_entry.h"

#include <algorithm>

#include "table/base_point.h"
#include "table/table_wrappers.h"

namespace wayloom {

int AddOrInsertEntry(Document& document, int position) {
    WorkTable& table = document.table;
    // A new entry still waiting for its name (no editor took it, as in batch mode) is abandoned:
    // its insert record would otherwise be lost while its row stayed.
    if (document.journal.HasPending()) {
        const int abandoned = document.journal.PendingRow();
        DropNewEntry(document, abandoned);
        if (position > abandoned) --position;
    }
    document.journal.DeferInsert();
    if (position == 0 && document.baseRowInserted()) position = 1;
    document.currentColumn = ColumnName;

    RowItem item;
    item.row = std::clamp(position, 0, table.rowCount());
    item.mark = MarkDestination;
    if (item.row < table.rowCount()) item.mark |= table.mark(item.row) & VisitedBit;
    const int row = InsertRow(document, item);
    // The editor's commit opens the step that takes the waiting insert.
    document.journal.BeginStep();

    if (document.baseRow() >= 0) {
        document.baseRowAfterInsert(row);
        UpdateDistancesAfterEdit(document, row);
    }
    return row;
}

bool IsNewEntry(const Document& document, int row) {
    return document.table.isValidRow(row) && document.table.isCellEmpty(row, ColumnName);
}

void DropNewEntry(Document& document, int row) {
    if (!IsNewEntry(document, row)) return;
    document.journal.DropPending();
    document.table.remove(row);
    if (document.baseRow() >= 0) {
        document.baseRowAfterRemoval(row);  // the new entry is never the base row
        // The row that moved up into the place has a new row above it.
        if (document.adjacentDistance) RecomputeDistances(document, row);
    }
    document.view()->repaint();
}

}  // namespace wayloom
