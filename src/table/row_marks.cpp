// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/row_marks.h"

#include "base/string_table.h"
#include "table/edit_step.h"
#include "table/table_wrappers.h"
#include "table/visited_marks.h"

namespace wayloom {

namespace {

void SetMark(Document& document, EditStep& step, int row, ItnMark mark) {
    if (document.table.mark(row) == mark) return;
    step.changed(row);
    SetRowItem(document, {.row = row, .mark = mark});
}

}  // namespace

void SelectAllRows(Document& document) { document.table.selectAll(true); }

void InvertSelection(Document& document) {
    WorkTable& table = document.table;
    table.setFocused(table.focusedRow(), false);
    for (int row = table.rowCount() - 1; row >= 0; --row) table.setSelected(row, !table.isSelected(row));
}

void MarkSelectedRows(Document& document, bool destination) {
    EditStep step(document, {.status = Text(destination ? TextId::StatusMarkDestinations : TextId::StatusMarkWaypoints)});
    const WorkTable& table = document.table;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row))
        SetMark(document, step, row, (table.mark(row) & VisitedBit) | (destination ? DestinationBit : 0));
}

void MarkFirstSelectedVisited(Document& document, bool visited) {
    const int row = document.table.nextSelected();
    if (row < 0) return;
    // The map shows destinations and waypoints, not visited marks.
    EditStep step(document, {.status = Text(visited ? TextId::StatusMarkVisited : TextId::StatusMarkToVisit),
                             .refreshMap = false});
    SetMark(document, step, row, (document.table.mark(row) & DestinationBit) | (visited ? VisitedBit : 0));
    PropagateVisited(document, row);
}

}  // namespace wayloom
