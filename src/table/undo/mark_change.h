// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row's mark changed: the record holds the marks before and after.
#include "table/undo/undo_step.h"

namespace wayloom {

// Records the row's mark as it stands and the one it is about to take.
void RecordMarkChange(Document& document, int row, int after);

void Undo(Replay& replay, const MarkChangeRecord& change);
void Redo(Replay& replay, const MarkChangeRecord& change);
void CloseUndo(Replay& replay, const MarkChangeRecord& change);
void CloseRedo(Replay& replay, const MarkChangeRecord& change, int firstRow);

}  // namespace wayloom
