// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/move_row.h"

#include <algorithm>

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/move_record.h"
#include "table/visited_marks.h"

namespace wayloom {

EditFrame MoveFrame() { return {.status = Text(TextId::StatusMoveRows), .busy = true}; }

void MoveRow(Document& document, bool up) {
    const int a = document.table.nextSelected();
    if (a < 0 || !document.table.isValidRow(up ? a - 1 : a + 1)) return;
    EditStep step(document, MoveFrame());
    RecordMove(document, up ? a - 1 : a + 1, up);
    ExchangeWithNeighbour(document, a, up);
    step.changedEntries();
}

void ExchangeWithNeighbour(Document& document, int a, bool up) {
    WorkTable& table = document.table;
    const int t = up ? a - 1 : a + 1;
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
}

}  // namespace wayloom
