// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/distance_commands.h"

#include "base/string_table.h"
#include "table/base_point.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/base_records.h"

namespace wayloom {

namespace {

// The automatic base entry is not part of the itinerary: removing it leaves `modified` alone.
void DeleteAutomaticBaseEntry(Document& document) {
    DeleteRow(document, 0);
    document.setBaseRowInserted(false);
    RenumberOrder(document, true);
    document.mapPage()->refresh();
}

void FitAllWithStatus(Document& document) {
    document.ui()->showStatus(Text(TextId::StatusFitColumns));
    document.view()->fitColumnWidths(AllColumns, false, true);
    document.requestStatusReset();
}

}  // namespace

bool CanChooseBaseRow(const Document& document) {
    const WorkTable& table = document.table;
    if (!document.showDistance() || table.selectedCount() != 1) return false;
    const int row = table.nextSelected();
    return table.hasBothCoordinates(row) && !(row == 0 && document.baseRowInserted());
}

void ChooseBaseRow(Document& document) {
    if (!CanChooseBaseRow(document)) return;
    document.journal.BeginStep();
    if (document.baseRowInserted()) DeleteAutomaticBaseEntry(document);
    const int row = document.table.nextSelected();
    const int oldBase = document.baseRow();
    RecordBaseChange(document, oldBase, row);
    SetBaseRow(document, row);
    FitAllWithStatus(document);
}

void ToggleShowDistance(Document& document) {
    WorkTable& table = document.table;
    const int baseBefore = document.baseRow();
    document.journal.BeginStep();
    if (document.showDistance()) {
        document.options.set(Option::ShowDistance, false);
        if (document.baseRowInserted()) DeleteAutomaticBaseEntry(document);
        document.placeBaseRow(-1);
        if (table.selectedCount() == 0 && table.rowCount() > 0) {
            table.setSelected(0, true);
            table.setFocused(0, true);
        }
        document.view()->repaint();
    } else {
        document.options.set(Option::ShowDistance, true);
        SetBaseRow(document, 0);
    }
    RecordDistanceToggle(document, baseBefore, document.baseRow());
    document.ui()->showStatus(Text(TextId::StatusFitColumns));
    document.view()->fitColumnWidths(ColumnDistancia, true, true);
    document.requestStatusReset();
}

void ToggleMetricUnit(Document& document) {
    const bool metric = !document.metric();
    document.options.set(Option::MetricUnit, metric);
    SetBaseRow(document, -1, true);
    document.mapPage()->sendCommand(metric ? 10 : 11);
}

void SetAdjacentDistance(Document& document, bool adjacent) {
    if (!document.showDistance() || document.adjacentDistance == (adjacent ? 1 : 0)) return;
    document.adjacentDistance = adjacent ? 1 : 0;
    if (document.baseRow() >= 0) RecomputeDistances(document, -1, true);
}

}  // namespace wayloom
