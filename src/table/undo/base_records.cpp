// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/base_records.h"

#include "table/base_point.h"
#include "table/table_helpers.h"

namespace wayloom {

namespace {

// Turns the distance column on or off as the command does, for its replay.
void SetDistanceShown(Document& document, bool shown, int baseRowWhenShown) {
    document.options.set(Option::ShowDistance, shown);
    if (shown) {
        SetBaseRow(document, baseRowWhenShown);
    } else {
        document.placeBaseRow(-1);
        RenumberOrder(document, true);
        document.view()->repaint();
    }
    document.view()->fitColumnWidths(ColumnDistancia, true, false);
}

}  // namespace

void RecordBaseChange(Document& document, int before, int after) {
    document.journal.AddRecord(BaseChangeRecord{.before = before, .after = after}, false);
}

void RecordDistanceToggle(Document& document, int baseRowBefore, int baseRowAfter) {
    document.journal.AddRecord(DistanceToggleRecord{.baseRowBefore = baseRowBefore, .baseRowAfter = baseRowAfter},
                               false);
}

void Undo(Replay& replay, const BaseChangeRecord& change) {
    Document& document = replay.document;
    document.placeBaseRow(change.before);
    if (change.before == -1)
        RecomputeDistances(document, -1);
    else
        SelectAndFocus(document.table, change.before);
}
void Redo(Replay& replay, const BaseChangeRecord& change) {
    if (change.after >= 0) SelectAndFocus(replay.document.table, change.after);
}
void CloseUndo(Replay& replay, const BaseChangeRecord&) {
    ShowAndRefresh(replay.document, replay.document.baseRow(), replay.document.baseRow());
}
void CloseRedo(Replay& replay, const BaseChangeRecord& change, int) {
    ShowAndRefresh(replay.document, change.after, change.after);
}

void Undo(Replay& replay, const DistanceToggleRecord& toggle) {
    SetDistanceShown(replay.document, !replay.document.showDistance(), toggle.baseRowBefore);
}
void Redo(Replay& replay, const DistanceToggleRecord& toggle) {
    SetDistanceShown(replay.document, !replay.document.showDistance(), toggle.baseRowAfter);
}

}  // namespace wayloom
