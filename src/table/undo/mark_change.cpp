// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/mark_change.h"

#include "table/table_helpers.h"

namespace wayloom {

void RecordMarkChange(Document& document, int row, int after) {
    document.journal.AddRecord(MarkChangeRecord{.row = row, .before = document.table.mark(row), .after = after},
                               !IsAutomaticBaseRow(document, row));
}

void Undo(Replay& replay, const MarkChangeRecord& change) {
    replay.document.table.setMark(change.row, change.before);
    SelectAndFocus(replay.document.table, change.row);
}
void Redo(Replay& replay, const MarkChangeRecord& change) {
    replay.document.table.setMark(change.row, change.after);
    SelectAndFocus(replay.document.table, change.row);
}
// Marks alone leave the order and distance columns as they are.
void CloseUndo(Replay& replay, const MarkChangeRecord& change) {
    EnsureRowVisible(replay.document, change.row);
    if (replay.holdsTextOrBase()) RefreshDerivedColumns(replay.document, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const MarkChangeRecord&, int firstRow) {
    if (replay.holdsInsert()) ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

}  // namespace wayloom
