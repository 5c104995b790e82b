// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows reversed end for end: one record holds each exchanged row's texts and mark, and trades them
// with the table both ways.
#include <cstdint>
#include <memory>

#include "table/undo/undo_step.h"

namespace wayloom {

// Records a reverse of `first` to `last` with the rows' texts and marks as they were before it.
void RecordReverse(Document& document, int first, int last, std::unique_ptr<RowTexts[]> texts,
                   std::unique_ptr<std::uint8_t[]> marks);

void Undo(Replay& replay, ReverseRecord& reverse);
void Redo(Replay& replay, ReverseRecord& reverse);
void CloseUndo(Replay& replay, const ReverseRecord& reverse);
void CloseRedo(Replay& replay, const ReverseRecord& reverse, int firstRow);

}  // namespace wayloom
