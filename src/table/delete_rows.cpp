// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/delete_rows.h"

#include <algorithm>

#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

void DeleteSelectedRows(Document& document, std::u16string_view statusText) {
    WorkTable& table = document.table;
    const int first = table.nextSelected();
    if (first < 0) return;
    EditStep step(document, {.status = statusText, .busy = true});
    document.view()->setRedraw(false);
    // Each search starts where the last row was deleted, so the whole run stays linear.
    for (int row = first; row >= 0; row = table.nextSelected(row - 1)) {
        step.changed(row);
        DeleteRow(document, row);
        // Rows deleted after the automatic base entry are entries of the itinerary.
        if (row == 0) document.setBaseRowInserted(false);
    }
    if (table.rowCount() > 0) {
        const int row = std::min(first, table.rowCount() - 1);
        table.setSelected(row, true);
        table.setFocused(row, true);
        EnsureRowVisible(document, row);
    }
    RenumberOrder(document, true);
    SetBaseRow(document, -1, true);
    document.view()->setRedraw(true);
}

}  // namespace wayloom
