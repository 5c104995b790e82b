#include "table/reverse_rows.h"

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

// What a row gives to its partner; cells are kept as they are stored, without widening.
struct RowContent {
    CellText name, lng, lat;
    ItnMark mark;
    bool selected, focused;
};

RowContent ContentOf(const WorkTable& table, int row) {
    return {table.cell(row, ColumnName), table.cell(row, ColumnLng), table.cell(row, ColumnLat),
            table.mark(row),             table.isSelected(row),      table.isFocused(row)};
}

// Row `to` takes the name, the destination bit, the states and the coordinates of `from`.
void TakeRow(Document& document, int to, const RowContent& from) {
    CellText::Scratch scratch;
    SetRowItem(document, {.row = to,
                          .mark = from.mark & DestinationBit,
                          .column = ColumnName,
                          .text = std::u16string(from.name.view(scratch)),
                          .selected = from.selected,
                          .focused = from.focused});
    SetCellText(document, to, ColumnLng, from.lng.view(scratch));
    SetCellText(document, to, ColumnLat, from.lat.view(scratch));
}

void ClearVisited(Document& document, int row) {
    const ItnMark mark = document.table.mark(row);
    if (mark & VisitedBit) SetRowItem(document, {.row = row, .mark = mark & DestinationBit});
}

}  // namespace

void ReverseRows(Document& document) {
    WorkTable& table = document.table;
    const int last = table.rowCount() - 1;
    const int first = document.baseRowInserted ? 1 : 0;
    if (last - first < 1) return;
    EditStep step(document, {.status = Text(TextId::StatusReverseRows), .busy = true});
    step.changedEntries();
    // The rows that stay in place first: a redo ends with the step's newest record, which must be a
    // text or base change for the order numbers to be redone.
    if ((last - first) % 2 == 0) ClearVisited(document, first + (last - first) / 2);
    if (first == 1) ClearVisited(document, 0);
    for (int m = first, i = last; m < i; ++m, --i) {
        const RowContent top = ContentOf(table, m);
        const RowContent bottom = ContentOf(table, i);
        // Focus first taken away, so that giving it to one row cannot take it from the other.
        table.setFocused(m, false);
        table.setFocused(i, false);
        TakeRow(document, m, bottom);
        TakeRow(document, i, top);
        SwapRowIdentities(document, m, i);
    }

    const int oldBase = document.baseRow;
    RenumberOrder(document, true);
    if (oldBase >= 0) {
        const int newBase = oldBase >= first ? first + last - oldBase : oldBase;
        if (UndoRecord* record = document.journal.AddRecord(oldBase, RecordKind::BaseChange, JournalContext(document)))
            record->baseRowAfter = newBase;
        SetBaseRow(document, newBase, true);
    }
}

}  // namespace wayloom
