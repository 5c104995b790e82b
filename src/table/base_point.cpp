// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/base_point.h"

#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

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

// What a row holds: its item data, and the metres its Distancia cell shows (NoDistance: empty).
struct RowDistances {
    std::int32_t itemData = NoDistance;
    std::int32_t shown = NoDistance;
};

// Distances between adjacent rows leave no distance from the base point in the item data: a
// million-row itinerary would compute two distances a row. Sorting computes them (DistanceFromBase).
RowDistances Distances(const Document& document, int row, const RowPoint& point, const RowPoint& above) {
    if (row == document.baseRow()) return {BaseMarker, NoDistance};
    if (!document.adjacentDistance) {
        const std::int32_t distance = FromBase(document, point);
        return {distance, distance};
    }
    if (document.baseRow() >= 0 && point.present && row > 0 && above.present)
        return {NoDistance, DistanceMetres(above.trig, point.trig)};
    return {};
}

void Apply(Document& document, int row, const RowDistances& distances) {
    WorkTable& table = document.table;
    table.setItemData(row, distances.itemData);
    if (distances.shown != NoDistance)
        table.setDistance(row, distances.shown, document.metric());
    else
        table.clearDistance(row);
}

// The distances of rows first to end - 1 into `out`, each row's point read once and handed on as
// the next row's "above". Reads the table only.
void ComputeRows(const Document& document, int first, int end, RowDistances* out) {
    RowPoint above = first > 0 ? ReadRowPoint(document, first - 1) : RowPoint{};
    for (int row = first; row < end; ++row) {
        const RowPoint point = ReadRowPoint(document, row);
        out[row - first] = Distances(document, row, point, above);
        above = point;
    }
}

// Every row's distances. A long table is computed in two halves side by side (reading the points
// and the trigonometry take most of the time of opening a million rows); the table is written
// afterwards, on this thread, as its observers expect.
void RecomputeEveryRow(Document& document) {
    constexpr int SplitRows = 1 << 14;
    const int count = document.table.rowCount();
    std::vector<RowDistances> computed(static_cast<std::size_t>(count));
    const int half = count >= SplitRows ? count / 2 : count;
    std::optional<std::thread> helper;
    if (half < count) {
        try {
            helper.emplace(ComputeRows, std::cref(document), half, count, computed.data() + half);
        } catch (const std::system_error&) {
        }
    }
    ComputeRows(document, 0, half, computed.data());
    if (helper) helper->join();
    else if (half < count) ComputeRows(document, half, count, computed.data() + half);
    for (int row = 0; row < count; ++row) Apply(document, row, computed[row]);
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
        const RowPoint above = needAbove ? ReadRowPoint(document, row - 1) : RowPoint{};
        Apply(document, row, Distances(document, row, ReadRowPoint(document, row), above));
    } else {
        RecomputeEveryRow(document);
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
