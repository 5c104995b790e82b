// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/base_point.h"

#include "model/coordinate_text.h"
#include "table/table_helpers.h"

namespace wayloom {

namespace {

struct RowPoint {
    bool present = false;
    PointTrig trig;
};

RowPoint ReadRowPoint(const Document& document, int row) {
    const WorkTable& table = document.table;
    if (!table.hasBothCoordinates(row)) return {};
    const CoordinateDisplay display = document.display();
    CellText::Scratch lng, lat;
    return {true, MakePointTrig(ReadDisplayedCoordinate(table.cell(row, ColumnLng).view(lng), display),
                                ReadDisplayedCoordinate(table.cell(row, ColumnLat).view(lat), display))};
}

std::int32_t FromBase(const Document& document, const RowPoint& point) {
    return document.baseRow() >= 0 && point.present ? DistanceMetres(document.base, point.trig) : NoDistance;
}

// Distances between adjacent rows leave no distance from the base point in the item data: a
// million-row itinerary would compute two distances a row. Sorting computes them (DistanceFromBase).
void RecomputeRow(Document& document, int row, const RowPoint& point, const RowPoint& above) {
    WorkTable& table = document.table;
    if (row == document.baseRow()) {
        table.setItemData(row, BaseMarker);
        table.clearDistance(row);
        return;
    }
    if (!document.adjacentDistance) {
        const std::int32_t distance = FromBase(document, point);
        table.setItemData(row, distance);
        if (distance != NoDistance)
            table.setDistance(row, distance, document.metric());
        else
            table.clearDistance(row);
        return;
    }
    table.setItemData(row, NoDistance);
    if (document.baseRow() >= 0 && point.present && row > 0 && above.present)
        table.setDistance(row, DistanceMetres(above.trig, point.trig), document.metric());
    else
        table.clearDistance(row);
}

}  // namespace

std::int32_t ComputeDistance(const Document& document, int rowA, int rowB) {
    const RowPoint a = ReadRowPoint(document, rowA);
    const RowPoint b = ReadRowPoint(document, rowB);
    if (!a.present || !b.present) return NoDistance;
    return DistanceMetres(b.trig, a.trig);
}

std::int32_t DistanceFromBase(const Document& document, int row) {
    const std::int32_t held = document.table.itemData(row);
    return held == BaseMarker || !document.adjacentDistance ? held : FromBase(document, ReadRowPoint(document, row));
}

void SetBaseRow(Document& document, int row, bool fit) {
    if (!document.showDistance() || row >= document.table.rowCount()) return;
    document.placeBaseRow(-1);
    if (row < 0) row = FindBaseRow(document.table);
    if (row >= 0) {
        const RowPoint point = ReadRowPoint(document, row);
        if (point.present) {
            document.base = point.trig;
            document.placeBaseRow(row);
        }
    }
    RecomputeDistances(document, -1, fit);
}

void RecomputeDistances(Document& document, int row, bool fit) {
    const int count = document.table.rowCount();
    if (count == 0 || row >= count) return;
    if (row >= 0) {
        const bool needAbove = document.adjacentDistance && row > 0;
        RecomputeRow(document, row, ReadRowPoint(document, row), needAbove ? ReadRowPoint(document, row - 1) : RowPoint{});
    } else {
        // One pass, each row's point read once and handed on as the next row's "above".
        RowPoint above;
        for (int i = 0; i < count; ++i) {
            const RowPoint point = ReadRowPoint(document, i);
            RecomputeRow(document, i, point, above);
            above = point;
        }
    }
    if (fit) document.view()->fitColumnWidths(ColumnDistancia, false, false);
}

void UpdateDistancesAfterEdit(Document& document, int row, bool fit) {
    if (row == document.baseRow()) {
        SetBaseRow(document, row, fit);
        return;
    }
    RecomputeDistances(document, row, fit);
    if (document.adjacentDistance) RecomputeDistances(document, row + 1, fit);
}

}  // namespace wayloom
