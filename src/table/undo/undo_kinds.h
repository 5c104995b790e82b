// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kind of undo record's replay, for the replay of a step. A new kind of edit adds its record to
// UndoRecord (model/undo_journal.h), its file pair beside these, and its line here.
#include "table/undo/base_records.h"
#include "table/undo/mark_change.h"
#include "table/undo/move_record.h"
#include "table/undo/reverse_record.h"
#include "table/undo/row_records.h"
#include "table/undo/sort_record.h"
#include "table/undo/text_change.h"

namespace wayloom {

// A kind whose step needs nothing more at its close.
template <typename Record>
void CloseUndo(Replay&, const Record&) {}
template <typename Record>
void CloseRedo(Replay&, const Record&, int) {}

}  // namespace wayloom
