// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/text_change.h"

#include <cstdint>

namespace wayloom {

void RecordTextChange(Document& document, int row, int column) {
    TextChangeRecord change{
        .row = row, .column = static_cast<std::uint8_t>(column), .baseFlag = BaseFlagOf(document, row)};
    if (TextChangeRecord* record = document.journal.AddRecord(std::move(change), !IsAutomaticBaseRow(document, row)))
        record->text = document.table.cell(row, column);
}

void Undo(Replay& replay, TextChangeRecord& change) {
    SwapCell(replay.document, change.row, change.column, change.text, change.baseFlag != BaseFlag::None);
}
void Redo(Replay& replay, TextChangeRecord& change) {
    SwapCell(replay.document, change.row, change.column, change.text, change.baseFlag != BaseFlag::None);
}
void CloseUndo(Replay& replay, const TextChangeRecord& change) {
    ShowAndRefresh(replay.document, change.row, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const TextChangeRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

}  // namespace wayloom
