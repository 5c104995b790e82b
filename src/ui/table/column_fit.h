// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widest cell text of each column, measured in one pass over the rows: a million rows are
// read once, not once a column.
#include <array>

#include "table/work_table.h"
#include "ui/table/text_widths.h"

namespace wayloom {

// Bit `column` of `columns` asks for that column. Each asked-for column gets the width of its
// widest text (TextWidths), Distancia the narrowest width that shows each of its texts as drawn
// (DistanceShownText, DistanceFitWidth with `metresOffset` for texts without a decimal point);
// 0 for a column of empty cells or not asked for.
std::array<int, ColumnCount> WidestCellTexts(const WorkTable& table, TextWidths& widths, unsigned columns,
                                             int metresOffset);

}  // namespace wayloom
