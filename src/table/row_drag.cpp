// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/row_drag.h"

#include <algorithm>
#include <vector>

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/base_records.h"

namespace wayloom {

int DropCandidate(const Document& document, int hitRow) {
    const int count = document.table.rowCount();
    if (count == 0) return -1;
    const int row = std::clamp(hitRow, 0, count);
    return row == 0 && document.baseRowInserted() ? 1 : row;
}

DropChoice ChooseDrop(const Document& document, int candidate, bool copy) {
    const WorkTable& table = document.table;
    const int first = table.nextSelected();
    if (first < 0 || candidate < 0 || candidate > table.rowCount()) return {};
    if (copy) return {DropAction::Copy, candidate};
    if (first == 0 && document.baseRowInserted()) return {};
    const int last = first + table.selectedCount() - 1;
    bool unbroken = last < table.rowCount();
    for (int row = first + 1; unbroken && row <= last; ++row) unbroken = table.isSelected(row);
    // An unbroken block dropped into itself or right below itself would stay as it is.
    if (unbroken && candidate >= first && candidate <= last + 1) return {};
    return {DropAction::Move, candidate};
}

void DropRows(Document& document, int insertionRow, bool copy) {
    WorkTable& table = document.table;
    if (table.selectedCount() == 0 || insertionRow < 0 || insertionRow > table.rowCount()) return;
    EditStep step(document, {.status = Text(copy ? TextId::StatusCopy : TextId::StatusMoveRows), .busy = true});
    step.changedEntries();
    document.view()->setRedraw(false);

    std::vector<int> sources;
    sources.reserve(static_cast<std::size_t>(table.selectedCount()));
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) sources.push_back(row);
    const int count = static_cast<int>(sources.size());
    // The copies go in one block at the insertion row: a source at or after it is pushed down by
    // the copies made so far, one before it stays where it is.
    const auto now = [&](int source, int made) { return source >= insertionRow ? source + made : source; };
    const ItnMark visited = insertionRow < table.rowCount() ? (table.mark(insertionRow) & VisitedBit) : 0;
    const int baseBefore = document.baseRow();
    bool baseMoved = false;

    table.reserve(table.rowCount() + count);
    RowItem item;
    item.selected = true;
    item.focused = true;
    for (int k = 0; k < count; ++k) {
        const int from = now(sources[k], k);
        const int at = insertionRow + k;
        item.row = at;
        item.name = table.text(from, ColumnName);
        item.lng = table.text(from, ColumnLng);
        item.lat = table.text(from, ColumnLat);
        item.mark = (table.mark(from) & DestinationBit) | visited;
        const bool fromBase = from == document.baseRow();
        if (copy) table.setSelected(from, false);
        InsertRow(document, item);
        const int fromAfter = from >= at ? from + 1 : from;
        if (!copy && fromBase) {
            document.placeBaseRow(at);  // the base point goes with its row
            baseMoved = true;
        } else {
            document.baseRowAfterInsert(at);
        }
        if (!copy) SwapRowIdentities(document, fromAfter, at);
    }
    if (!copy) {
        // From the bottom up, so that each delete leaves the rows above it in place; each delete
        // record keeps the base row in step.
        for (int k = count - 1; k >= 0; --k) DeleteRow(document, now(sources[k], count));
    }

    RenumberOrder(document, true);
    if (baseMoved) {
        RecordBaseChange(document, document.baseRow(), document.baseRow());
    }
    if (baseBefore >= 0) SetBaseRow(document, document.baseRow(), true);
    const auto above = std::lower_bound(sources.begin(), sources.end(), insertionRow) - sources.begin();
    EnsureRowVisible(document, copy ? insertionRow : insertionRow - static_cast<int>(above));
    document.view()->setRedraw(true);
}

}  // namespace wayloom
