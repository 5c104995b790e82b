// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base row chosen, and the distance column shown or hidden: neither touches the itinerary.
#include "table/undo/undo_step.h"

namespace wayloom {

void RecordBaseChange(Document& document, int before, int after);
void RecordDistanceToggle(Document& document, int baseRowBefore, int baseRowAfter);

void Undo(Replay& replay, const BaseChangeRecord& change);
void Redo(Replay& replay, const BaseChangeRecord& change);
void CloseUndo(Replay& replay, const BaseChangeRecord& change);
void CloseRedo(Replay& replay, const BaseChangeRecord& change, int firstRow);

void Undo(Replay& replay, const DistanceToggleRecord& toggle);
void Redo(Replay& replay, const DistanceToggleRecord& toggle);

}  // namespace wayloom
