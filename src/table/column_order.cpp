// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/column_order.h"

namespace wayloom {

std::array<int, ColumnCount> ColumnOrder(bool lngFirst) {
    if (lngFirst) return {ColumnOrden, ColumnDistancia, ColumnName, ColumnLng, ColumnLat};
    return {ColumnOrden, ColumnDistancia, ColumnName, ColumnLat, ColumnLng};
}

void ToggleLngFirst(Document& document) {
    const bool lngFirst = !document.options[Option::LngFirst];
    document.options.set(Option::LngFirst, lngFirst);
    document.view()->applyColumnOrder();
    document.mapPage()->sendCommand(lngFirst ? 4 : 5);
}

}  // namespace wayloom
