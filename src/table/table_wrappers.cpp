#include "table/table_wrappers.h"

#include <algorithm>

namespace wayloom {

namespace {

void RecordTextChange(Document& document, int row, int column) {
    if (UndoRecord* record = document.journal.AddRecord(row, RecordKind::TextChange, JournalContext(document))) {
        record->column = column;
        record->texts = std::make_unique<CellText[]>(1);
        record->texts[0] = document.table.cell(row, column);
    }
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
