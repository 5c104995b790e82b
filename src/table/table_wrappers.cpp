// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_wrappers.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace wayloom {

namespace {

void RecordTextChange(Document& document, int row, int column) {
    if (TextChangeRecord* record = document.journal.AddRecord(
            TextChangeRecord{.row = row, .column = static_cast<std::uint8_t>(column)}, JournalContext(document)))
        record->text = document.table.cell(row, column);
}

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
    document.journal.AddRecord(InsertRecord{.row = row, .mark = item.mark, .baseRowBefore = document.baseRow()},
                               JournalContext(document));
    return document.table.insert(item);
}

void DeleteRow(Document& document, int row) {
    WorkTable& table = document.table;
    if (!table.isValidRow(row)) return;
    if (DeleteRecord* record =
            document.journal.AddRecord(DeleteRecord{.row = row, .mark = table.mark(row)}, JournalContext(document))) {
        record->texts = std::make_unique<RowTexts>();
        for (int column = ColumnName; column <= ColumnLat; ++column) (*record->texts)[column] = table.cell(row, column);
    }
    document.checkResults()->rowRemoved(table.rowId(row));
    table.remove(row);
    document.baseRowAfterRemoval(row);
}

void SetRowItem(Document& document, const RowItemChange& change) {
    WorkTable& table = document.table;
    document.journal.AddRecord(
        MarkChangeRecord{.row = change.row, .before = table.mark(change.row), .after = change.mark}, JournalContext(document));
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

    UndoJournal& journal = document.journal;
    auto add = [&] {
        return journal.AddRecord(ReverseRecord{.first = first, .last = last, .baseRow = document.baseRow()},
                                 JournalContext(document));
    };
    ReverseRecord* record = add();
    // A new entry still waiting for its name takes the place of the step's first record.
    if (!record && journal.mode() == UndoJournal::Mode::Recording) record = add();
    if (record) {
        record->texts = std::move(texts);
        record->marks = std::move(marks);
    }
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
