// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell's text changed: the record holds the text to write back, and swaps it with the cell both ways.
#include "table/undo/undo_step.h"

namespace wayloom {

// Records the cell's text as it stands, before it is written.
void RecordTextChange(Document& document, int row, int column);

void Undo(Replay& replay, TextChangeRecord& change);
void Redo(Replay& replay, TextChangeRecord& change);
void CloseUndo(Replay& replay, const TextChangeRecord& change);
void CloseRedo(Replay& replay, const TextChangeRecord& change, int firstRow);

}  // namespace wayloom
