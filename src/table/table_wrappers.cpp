// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_wrappers.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace wayloom {

namespace {

void RecordTextChange(Document& document, int row, int column) {
    if (UndoRecord* record = document.journal.AddRecord(row, RecordKind::TextChange, JournalContext(document))) {
        record->column = column;
        record->texts = std::make_unique<CellText[]>(1);
        record->texts[0] = document.table.cell(row, column);
    }
}

// Row `to` takes the texts at `from` (name, Lng, Lat), the destination bit of `mark` and the states.
void TakeRow(Document& document, int to, const CellText* from, ItnMark mark, bool selected, bool focused) {
    WorkTable& table = document.table;
    auto write = [&](int column) {
        CellText::Scratch scratch;
        const std::u16string_view text = from[column].view(scratch);
        table.setText(to, column, text);
        document.checkResults->cellChanged(table.rowId(to), column, text);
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
    if (UndoRecord* record = document.journal.AddRecord(row, RecordKind::Insert, JournalContext(document))) {
        record->mark = item.mark;
        record->baseRowBefore = document.baseRow;
    }
    return document.table.insert(item);
}

void DeleteRow(Document& document, int row) {
    WorkTable& table = document.table;
    if (!table.isValidRow(row)) return;
    if (UndoRecord* record = document.journal.AddRecord(row, RecordKind::Delete, JournalContext(document))) {
        record->mark = table.mark(row);
        record->texts = std::make_unique<CellText[]>(3);
        for (int column = ColumnName; column <= ColumnLat; ++column) record->texts[column] = table.cell(row, column);
    }
    document.checkResults->rowRemoved(table.rowId(row));
    table.remove(row);
}

void SetRowItem(Document& document, const RowItemChange& change) {
    WorkTable& table = document.table;
    if (UndoRecord* record = document.journal.AddRecord(change.row, RecordKind::MarkChange, JournalContext(document))) {
        record->detail = change.mark;
        record->mark = table.mark(change.row);
    }
    if (change.column >= 0) {
        RecordTextChange(document, change.row, change.column);
        table.setText(change.row, change.column, change.text);
        document.checkResults->cellChanged(table.rowId(change.row), change.column, change.text);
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
    auto texts = std::make_unique<CellText[]>(3 * static_cast<std::size_t>(count));
    auto marks = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int row = ReversedRow(first, last, k);
        for (int column = ColumnName; column <= ColumnLat; ++column) texts[3 * k + column] = table.cell(row, column);
        marks[k] = static_cast<std::uint8_t>(table.mark(row));
    }
    for (int k = 0; k < count; k += 2) {
        const int m = ReversedRow(first, last, k), i = ReversedRow(first, last, k + 1);
        const bool selected[] = {table.isSelected(m), table.isSelected(i)};
        const bool focused[] = {table.isFocused(m), table.isFocused(i)};
        // Focus first taken away, so that giving it to one row cannot take it from the other.
        table.setFocused(m, false);
        table.setFocused(i, false);
        TakeRow(document, m, &texts[3 * (k + 1)], marks[k + 1], selected[1], focused[1]);
        TakeRow(document, i, &texts[3 * k], marks[k], selected[0], focused[0]);
        document.checkResults->swapIdentities(table.rowId(m), table.rowId(i));
    }

    UndoJournal& journal = document.journal;
    UndoRecord* record = journal.AddRecord(first, RecordKind::Reverse, JournalContext(document));
    // A new entry still waiting for its name takes the place of the step's first record.
    if (!record && journal.mode() == UndoJournal::Mode::Recording)
        record = journal.AddRecord(first, RecordKind::Reverse, JournalContext(document));
    if (record) {
        record->detail = last;
        record->baseRowBefore = document.baseRow;
        record->texts = std::move(texts);
        record->marks = std::move(marks);
    }
}

void SetCellText(Document& document, int row, int column, std::u16string_view text) {
    UndoJournal& journal = document.journal;
    const UndoRecord* newest = journal.newestRecord();
    if (journal.mode() == UndoJournal::Mode::NewStep ||
        (journal.mode() == UndoJournal::Mode::Recording && newest && newest->kind == RecordKind::TextChange))
        RecordTextChange(document, row, column);
    document.table.setText(row, column, text);
    document.checkResults->cellChanged(document.table.rowId(row), column, text);
}

}  // namespace wayloom
