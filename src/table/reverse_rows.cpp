#include "table/reverse_rows.h"

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

// Row `to` takes the name, mark (destination bit only) and states that row `from` had (`from` as
// captured before either was written) and its coordinates.
void TakeRow(Document& document, int to, const ItnEntry& from, bool selected, bool focused) {
    SetRowItem(document, {.row = to,
                          .mark = from.mark & DestinationBit,
                          .column = ColumnName,
                          .text = from.name,
                          .selected = selected,
                          .focused = focused});
    SetCellText(document, to, ColumnLng, from.lng);
    SetCellText(document, to, ColumnLat, from.lat);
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
        const ItnEntry top = table.entry(m);
        const ItnEntry bottom = table.entry(i);
        const bool topSelected = table.isSelected(m), topFocused = table.isFocused(m);
        const bool bottomSelected = table.isSelected(i), bottomFocused = table.isFocused(i);
        // Focus first taken away, so that giving it to one row cannot take it from the other.
        table.setFocused(m, false);
        table.setFocused(i, false);
        TakeRow(document, m, bottom, bottomSelected, bottomFocused);
        TakeRow(document, i, top, topSelected, topFocused);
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
