// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_wrappers.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "table/undo/mark_change.h"
#include "table/undo/reverse_record.h"
#include "table/undo/row_records.h"
#include "table/undo/text_change.h"

namespace wayloom {

namespace {

// Row `to` takes the texts `from`, the destination bit of `mark` and the states.
void TakeRow(Document& document, int to, const RowTexts& from, ItnMark mark, bool selected, bool focused) {
    WorkTable& table = document.table;
    auto write = [&](int column) {
        CellText::Scratch scratch;
        const std::u16string_view text = from[column].view(scratch);
        table.setText(to, column, text);
        document.checkResults()->cellChanged(table.rowId(to), column, text);
    };
    write(ColumnName);
    table.setMark(to, mark & DestinationBit);
    table.setSelected(to, selected);
    table.setFocused(to, focused);
    write(ColumnLng);
    write(ColumnLat);
}

}  // namespace

int InsertRow(Document& document, const RowItem& item) {
    const int row = std::clamp(item.row, 0, document.table.rowCount());
    RecordInsert(document, row, item.mark);
    return document.table.insert(item);
}

void DeleteRow(Document& document, int row) {
    WorkTable& table = document.table;
    if (!table.isValidRow(row)) return;
    RecordDelete(document, row);
    document.checkResults()->rowRemoved(table.rowId(row));
    table.remove(row);
    document.baseRowAfterRemoval(row);
}

void SetRowItem(Document& document, const RowItemChange& change) {
    WorkTable& table = document.table;
    RecordMarkChange(document, change.row, change.mark);
    if (change.column >= 0) {
        RecordTextChange(document, change.row, change.column);
        table.setText(change.row, change.column, change.text);
        document.checkResults()->cellChanged(table.rowId(change.row), change.column, change.text);
    }
    table.setMark(change.row, change.mark);
    if (change.selected) table.setSelected(change.row, *change.selected);
    if (change.focused) table.setFocused(change.row, *change.focused);
}

void ReverseRowRange(Document& document, int first, int last) {
    WorkTable& table = document.table;
    const int count = ReversedRowCount(first, last);
    if (count == 0) return;
    // Each exchanged row's texts and mark as they were: what its partner takes, then the record.
    auto texts = std::make_unique<RowTexts[]>(static_cast<std::size_t>(count));
    auto marks = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int row = ReversedRow(first, last, k);
        for (int column = ColumnName; column <= ColumnLat; ++column) texts[k][column] = table.cell(row, column);
        marks[k] = static_cast<std::uint8_t>(table.mark(row));
    }
    for (int k = 0; k < count; k += 2) {
        const int m = ReversedRow(first, last, k), i = ReversedRow(first, last, k + 1);
        const bool selected[] = {table.isSelected(m), table.isSelected(i)};
        const bool focused[] = {table.isFocused(m), table.isFocused(i)};
        // Focus first taken away, so that giving it to one row cannot take it from the other.
        table.setFocused(m, false);
        table.setFocused(i, false);
        TakeRow(document, m, texts[k + 1], marks[k + 1], selected[1], focused[1]);
        TakeRow(document, i, texts[k], marks[k], selected[0], focused[0]);
        document.checkResults()->swapIdentities(table.rowId(m), table.rowId(i));
    }

    RecordReverse(document, first, last, std::move(texts), std::move(marks));
}

void SetCellText(Document& document, int row, int column, std::u16string_view text) {
    UndoJournal& journal = document.journal;
    const UndoRecord* newest = journal.newestRecord();
    if (journal.mode() == UndoJournal::Mode::NewStep ||
        (journal.mode() == UndoJournal::Mode::Recording && newest && std::holds_alternative<TextChangeRecord>(*newest)))
        RecordTextChange(document, row, column);
    document.table.setText(row, column, text);
    document.checkResults()->cellChanged(document.table.rowId(row), column, text);
}

}  // namespace wayloom
