// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/reverse_record.h"

namespace wayloom {

void RecordReverse(Document& document, int first, int last, std::unique_ptr<RowTexts[]> texts,
                   std::unique_ptr<std::uint8_t[]> marks) {
    UndoJournal& journal = document.journal;
    auto add = [&] {
        return journal.AddRecord(ReverseRecord{.first = first, .last = last, .baseRow = document.baseRow()},
                                 !IsAutomaticBaseRow(document, first));
    };
    ReverseRecord* record = add();
    // A new entry still waiting for its name takes the place of the step's first record.
    if (!record && journal.mode() == UndoJournal::Mode::Recording) record = add();
    if (record) {
        record->texts = std::move(texts);
        record->marks = std::move(marks);
    }
}

namespace {

// A reverse, either way: each exchanged row trades texts and mark with the record, as the row's mark
// change and three text changes would, newest first when undoing.
void SwapReversedRows(Document& document, ReverseRecord& reverse, bool undo) {
    WorkTable& table = document.table;
    const int count = ReversedRowCount(reverse.first, reverse.last);
    for (int n = 0; n < count; ++n) {
        const int k = undo ? count - 1 - n : n;
        const int row = ReversedRow(reverse.first, reverse.last, k);
        auto swapMark = [&] {
            const auto mark = static_cast<std::uint8_t>(table.mark(row));
            table.setMark(row, reverse.marks[k]);
            reverse.marks[k] = mark;
            SelectAndFocus(table, row);
        };
        if (!undo) swapMark();
        for (int c = 0; c < 3; ++c) {
            const int column = undo ? ColumnLat - c : ColumnName + c;
            SwapCell(document, row, column, reverse.texts[k][column], row == reverse.baseRow);
        }
        if (undo) swapMark();
    }
}

}  // namespace

void Undo(Replay& replay, ReverseRecord& reverse) { SwapReversedRows(replay.document, reverse, true); }
void Redo(Replay& replay, ReverseRecord& reverse) { SwapReversedRows(replay.document, reverse, false); }
void CloseUndo(Replay& replay, const ReverseRecord& reverse) {
    ShowAndRefresh(replay.document, reverse.first, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const ReverseRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

}  // namespace wayloom
