// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing coordinates into the table's Lng and Lat cells.
#include <string_view>

#include "model/coordinate_cell_text.h"
#include "model/coordinate_text.h"
#include "table/document.h"

namespace wayloom {

// Stores a plain numeric text (degrees) in the display form into column 1 (Lng) or 2 (Lat) of a
// row through the recorded SetCellText, in the form CoordinateCellText gives. A text that gives no
// coordinate empties the cell when allowEmpty is set and leaves it alone otherwise.
void SetCoordinateCell(Document& document, std::u16string_view numericText, int row, CoordinateKind kind,
                       bool allowEmpty);
// Flips "DMS Format" (toggleDms) or "Compass Direction", tells the map page, and rewrites every
// coordinate cell in the new display form. A display rewrite: not recorded, not a modification.
void ReformatAllCoordinates(Document& document, bool toggleDms);

}  // namespace wayloom
