// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/column_fit.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "ui/table/work_table_delegate.h"

namespace wayloom {

namespace {

constexpr unsigned CellColumns = 1u << ColumnName | 1u << ColumnLng | 1u << ColumnLat;
constexpr unsigned DerivedColumns = 1u << ColumnOrden | 1u << ColumnDistancia;

void WidestOfCells(const WorkTable& table, TextWidths& widths, unsigned columns, std::array<int, ColumnCount>& widest) {
    CellText::Scratch scratch;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = ColumnName; column < ColumnOrden; ++column) {
            if (columns & (1u << column))
                widest[column] = std::max(widest[column], widths.width(table.cell(row, column).view(scratch)));
        }
    }
}

// The Orden and Distancia texts are ASCII: with those advances measured, `widths` asks Qt nothing.
void WidestOfDerived(const WorkTable& table, TextWidths& widths, unsigned columns, int metresOffset,
                     std::array<int, ColumnCount>& widest) {
    DistanceChars derived;
    for (int row = 0; row < table.rowCount(); ++row) {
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
}

}  // namespace

std::array<int, ColumnCount> WidestCellTexts(const WorkTable& table, TextWidths& widths, unsigned columns,
                                             int metresOffset) {
    std::array<int, ColumnCount> widest{};
    // A long table's derived columns are measured beside the others, on a second thread that reads
    // the table and its own copy of the advances only.
    constexpr int SplitRows = 1 << 14;
    if (table.rowCount() >= SplitRows && (columns & CellColumns) && (columns & DerivedColumns)) {
        TextWidths ascii = widths;
        ascii.measureAscii();
        std::array<int, ColumnCount> derived{};
        std::optional<std::thread> helper;
        try {
            helper.emplace(WidestOfDerived, std::cref(table), std::ref(ascii), columns, metresOffset,
                           std::ref(derived));
        } catch (const std::system_error&) {
            WidestOfDerived(table, ascii, columns, metresOffset, derived);
        }
        WidestOfCells(table, widths, columns, widest);
        if (helper) helper->join();
        for (const int column : {ColumnOrden, ColumnDistancia}) widest[column] = derived[column];
        return widest;
    }
    WidestOfCells(table, widths, columns, widest);
    WidestOfDerived(table, widths, columns, metresOffset, widest);
    return widest;
}

}  // namespace wayloom
