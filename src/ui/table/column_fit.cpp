// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/column_fit.h"

#include <algorithm>
#include <string_view>

#include "ui/table/work_table_delegate.h"

namespace wayloom {

std::array<int, ColumnCount> WidestCellTexts(const WorkTable& table, TextWidths& widths, unsigned columns,
                                             int metresOffset) {
    std::array<int, ColumnCount> widest{};
    CellText::Scratch scratch;
    DistanceChars derived;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = ColumnName; column < ColumnOrden; ++column) {
            if (columns & (1u << column))
                widest[column] = std::max(widest[column], widths.width(table.cell(row, column).view(scratch)));
        }
        if (columns & (1u << ColumnOrden)) {
            const std::size_t size = table.derivedText(row, ColumnOrden, derived);
            widest[ColumnOrden] = std::max(widest[ColumnOrden], widths.width(std::string_view(derived, size)));
        }
        if (columns & (1u << ColumnDistancia)) {
            const std::size_t size = table.derivedText(row, ColumnDistancia, derived);
            if (size == 0) continue;
            const std::string_view shown = DistanceShownText(derived, size);
            const bool decimal = shown.find('.') != std::string_view::npos;
            widest[ColumnDistancia] =
                std::max(widest[ColumnDistancia], DistanceFitWidth(widths.width(shown), decimal ? 0 : metresOffset));
        }
    }
    return widest;
}

}  // namespace wayloom
