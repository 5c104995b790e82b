// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/reverse_rows.h"

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/base_records.h"

namespace wayloom {

namespace {

void ClearVisited(Document& document, int row) {
    const ItnMark mark = document.table.mark(row);
    if (mark & VisitedBit) SetRowItem(document, {.row = row, .mark = mark & DestinationBit});
}

}  // namespace

void ReverseRows(Document& document) {
    WorkTable& table = document.table;
    const int last = table.rowCount() - 1;
    const int first = document.baseRowInserted() ? 1 : 0;
    if (last - first < 1) return;
    EditStep step(document, {.status = Text(TextId::StatusReverseRows), .busy = true});
    step.changedEntries();
    // The rows that stay in place first: a redo finishes by the step's newest record, which must be
    // the reverse or a base change for the order numbers to be redone.
    if ((last - first) % 2 == 0) ClearVisited(document, first + (last - first) / 2);
    if (first == 1) ClearVisited(document, 0);
    ReverseRowRange(document, first, last);

    const int oldBase = document.baseRow();
    RenumberOrder(document, true);
    if (oldBase >= 0) {
        const int newBase = oldBase >= first ? first + last - oldBase : oldBase;
        RecordBaseChange(document, oldBase, newBase);
        SetBaseRow(document, newBase, true);
    }
}

}  // namespace wayloom
