// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/coordinate_cells.h"

#include <cstdint>
#include <optional>
#include <string>

#include "table/table_wrappers.h"

namespace wayloom {

namespace {

// Map page commands announcing the new display option.
constexpr int MapDmsOn = 6;
constexpr int MapDmsOff = 7;
constexpr int MapCompassOn = 8;
constexpr int MapCompassOff = 9;

int CoordinateColumn(CoordinateKind kind) { return kind == CoordinateKind::Lng ? ColumnLng : ColumnLat; }

}  // namespace

void SetCoordinateCell(Document& document, std::u16string_view numericText, int row, CoordinateKind kind,
                       bool allowEmpty) {
    if (!document.table.isValidRow(row)) return;
    const int column = CoordinateColumn(kind);
    std::u16string display;
    if (CoordinateCellText(numericText, kind, document.display(), display))
        SetCellText(document, row, column, display);
    else if (allowEmpty)
        SetCellText(document, row, column, u"");
}

void ReformatAllCoordinates(Document& document, bool toggleDms) {
    const Option option = toggleDms ? Option::DmsFormat : Option::CompassDirection;
    const bool on = !document.options[option];
    document.options.set(option, on);
    document.mapPage()->sendCommand(toggleDms ? (on ? MapDmsOn : MapDmsOff) : (on ? MapCompassOn : MapCompassOff));

    const CoordinateDisplay display = document.display();
    WorkTable& table = document.table;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column : {ColumnLng, ColumnLat}) {
            if (table.isCellEmpty(row, column)) continue;
            std::u16string text = table.text(row, column);
            const double degrees = ReadCoordinateText(text);
            std::u16string rewritten = display.dms ? FormatDms(degrees) : FormatFiveDecimals(degrees);
            AddCompassLetter(rewritten, column == ColumnLng ? CoordinateKind::Lng : CoordinateKind::Lat, display);
            table.setText(row, column, rewritten);
        }
    }
    document.view()->fitColumnWidths(ColumnLng, false, false);
    document.view()->fitColumnWidths(ColumnLat, false, false);
    if (document.checkResults()->isOpen()) document.checkResults()->coordinatesReformatted(table);
}

}  // namespace wayloom
