#pragma once
#include <string_view>
#include <vector>

#include "table/document.h"

namespace wayloom {

enum class SortMode { Command = 0, Undo = 2 };

// Sorts by a column (0 name, 1 Lng, 2 Lat, 4 Distancia). A command records a sort step and clears
// every visited mark (the record keeps them); redo runs it with the journal suspended, so it records
// nothing; undo puts the rows back where `undoPairs` says and gives them their old marks.
void SortRows(Document& document, int column, bool ascending, SortMode mode,
              const std::vector<SortPair>* undoPairs = nullptr);

// Names in natural order: letters without regard to case or accents, digit runs by value
// ("ITN 2" before "ITN 10"); names equal that way fall back to plain character order.
int CompareNamesNaturally(std::u16string_view a, std::u16string_view b);

}  // namespace wayloom
