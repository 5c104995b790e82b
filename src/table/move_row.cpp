// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/move_row.h"

#include <algorithm>

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/visited_marks.h"

namespace wayloom {

void MoveRow(Document& document, bool up) {
    WorkTable& table = document.table;
    const int a = table.nextSelected();
    const int t = up ? a - 1 : a + 1;
    if (a < 0 || !table.isValidRow(t)) return;
    // Undo and redo replay a move with the journal suspended: nothing is recorded, and the replay
    // refreshes the map and works out `modified` itself.
    const bool replaying = document.journal.suspended();
    EditStep step(document, {.status = Text(TextId::StatusMoveRows), .busy = true});
    document.journal.AddRecord(MoveRecord{.row = t, .up = up}, JournalContext(document));
    for (int column = ColumnName; column <= ColumnLat; ++column) {
        std::u16string textA = table.text(a, column);
        table.setText(a, column, table.text(t, column));
        table.setText(t, column, textA);
    }
    const ItnMark markA = table.mark(a);
    table.setMark(a, table.mark(t));
    table.setMark(t, markA);
    table.setSelected(a, false);
    table.setSelected(t, true);
    table.setFocused(t, true);
    PropagateVisited(document, t);
    RenumberOrder(document, true);
    if (document.baseRow() >= 0) {
        if (document.baseRow() == a)
            document.placeBaseRow(t);
        else if (document.baseRow() == t)
            document.placeBaseRow(a);
        RecomputeDistances(document, a);
        RecomputeDistances(document, t);
        RecomputeDistances(document, up ? a + 1 : a + 2);
    }
    EnsureRowVisible(document, up ? std::max(0, a - 3) : std::min(a + 3, table.rowCount() - 1));
    SwapRowIdentities(document, a, t);
    if (!replaying) step.changedEntries();
}

}  // namespace wayloom
