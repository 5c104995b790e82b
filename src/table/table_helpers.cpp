// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_helpers.h"

#include <algorithm>

#include "base/string_table.h"

namespace wayloom {

void RenumberOrder(Document& document, bool fit) {
    WorkTable& table = document.table;
    std::int32_t counter = 1;
    for (int row = 0; row < table.rowCount(); ++row) table.setOrder(row, table.hasBothCoordinates(row) ? counter++ : 0);
    if (fit) document.view()->fitColumnWidths(ColumnOrden, false, false);
}

int FindBaseRow(const WorkTable& table) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.itemData(row) == BaseMarker) return row;
    return -1;
}

void SwapRowIdentities(Document& document, int rowA, int rowB) {
    document.checkResults()->swapIdentities(document.table.rowId(rowA), document.table.rowId(rowB));
}

void EnsureRowVisible(Document& document, int row) {
    const int count = document.table.rowCount();
    if (row == -1 || count == 0) return;
    document.view()->ensureRowVisible(std::min(row, count - 1));
}

RowTextColour RowTextColourOf(const Document& document, int row) {
    if (document.showDistance() && row == document.baseRow()) return RowTextColour::Base;
    if (!document.table.hasBothCoordinates(row)) return RowTextColour::MissingCoordinate;
    return RowTextColour::Normal;
}

}  // namespace wayloom
