// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/move_record.h"

#include "table/move_row.h"

namespace wayloom {

namespace {

void MoveBack(Document& document, MoveRecord& move, bool up) {
    const CommandFrame frame(document, MoveFrame());
    SelectAlone(document.table, move.row);
    ExchangeWithNeighbour(document, move.row, up);
    move.row += up ? -1 : 1;
}

}  // namespace

void RecordMove(Document& document, int row, bool up) {
    document.journal.AddRecord(MoveRecord{.row = row, .up = up}, true);
}

void Undo(Replay& replay, MoveRecord& move) { MoveBack(replay.document, move, !move.up); }
void Redo(Replay& replay, MoveRecord& move) { MoveBack(replay.document, move, move.up); }

}  // namespace wayloom
