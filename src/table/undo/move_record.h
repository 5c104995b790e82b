// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row exchanged with its neighbour: replayed by moving the row the other way, the record following it.
#include "table/undo/undo_step.h"

namespace wayloom {

// Records a move that leaves the row at `row`.
void RecordMove(Document& document, int row, bool up);

void Undo(Replay& replay, MoveRecord& move);
void Redo(Replay& replay, MoveRecord& move);

}  // namespace wayloom
