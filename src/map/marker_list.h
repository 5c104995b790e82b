// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the host sends the page: the whole entry list, and the marker of the selected row.
#include <string>

#include "table/document.h"

namespace wayloom {

// One script that hands every entry with a name and both coordinates to the page as marker
// 1, 2, ... (PutGoogleMaps command 0), then drops the markers beyond them.
std::u16string MarkerListScript(const Document& document);

// The marker of a row among the rows with both coordinates, counting from 1; 0 for a row without.
int MarkerNumber(const WorkTable& table, int row);

}  // namespace wayloom
