// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/row_records.h"

#include <memory>

namespace wayloom {

namespace {

std::unique_ptr<RowTexts> TextsOf(const WorkTable& table, int row) {
    auto texts = std::make_unique<RowTexts>();
    for (int column = ColumnName; column <= ColumnLat; ++column) (*texts)[column] = table.cell(row, column);
    return texts;
}

}  // namespace

void RecordInsert(Document& document, int row, int mark) {
    const bool automaticBase = IsAutomaticBaseRow(document, row);
    document.journal.AddRecord(InsertRecord{.row = row,
                                            .mark = mark,
                                            .baseRowBefore = document.baseRow(),
                                            .baseFlag = automaticBase ? BaseFlag::AutomaticBase : BaseFlag::None},
                               !automaticBase);
}

void RecordDelete(Document& document, int row) {
    if (DeleteRecord* record = document.journal.AddRecord(
            DeleteRecord{.row = row, .mark = document.table.mark(row), .baseFlag = BaseFlagOf(document, row)},
            !IsAutomaticBaseRow(document, row)))
        record->texts = TextsOf(document.table, row);
}

// Undoing an insert keeps the row's texts for its redo.
void Undo(Replay& replay, InsertRecord& insert) {
    Document& document = replay.document;
    if (!insert.texts) insert.texts = TextsOf(document.table, insert.row);
    RemoveRow(document, insert.row);
    if (insert.baseFlag == BaseFlag::AutomaticBase) document.setBaseRowInserted(false);
}
void Redo(Replay& replay, const InsertRecord& insert) {
    Reinsert(replay.document, insert.row, insert.mark, insert.baseFlag, insert.texts.get());
}
void CloseUndo(Replay& replay, const InsertRecord& insert) {
    Document& document = replay.document;
    if (replay.holdsMark()) document.table.selectAll(false);
    document.placeBaseRow(insert.baseRowBefore);
    ShowAndRefresh(document, insert.row, document.baseRow());
}
void CloseRedo(Replay& replay, const InsertRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

void Undo(Replay& replay, const DeleteRecord& deletion) {
    Reinsert(replay.document, deletion.row, deletion.mark, deletion.baseFlag, deletion.texts.get());
}
void Redo(Replay& replay, const DeleteRecord& deletion) {
    if (deletion.row == 0 && deletion.baseFlag == BaseFlag::AutomaticBase) replay.document.setBaseRowInserted(false);
    RemoveRow(replay.document, deletion.row);
}
void CloseUndo(Replay& replay, const DeleteRecord& deletion) {
    ShowAndRefresh(replay.document, deletion.row, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const DeleteRecord&, int) { RefreshDerivedColumns(replay.document, -1); }

}  // namespace wayloom
