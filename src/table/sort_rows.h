// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "table/document.h"

namespace wayloom {

enum class SortMode { Command = 0, Undo = 2 };

// Sorts by a column (0 name, 1 Lng, 2 Lat, 4 Distancia); names compare as CompareNames does. A
// command records a sort step and clears every visited mark (the record keeps them); redo runs it
// with the journal suspended, so it records nothing; undo puts the rows back where `undoPairs` says
// and gives them their old marks.
void SortRows(Document& document, int column, bool ascending, SortMode mode,
              const std::vector<SortPair>* undoPairs = nullptr);

}  // namespace wayloom
